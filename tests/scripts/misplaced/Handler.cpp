// Not compiled: the include check reads this file as a folder whose target
// links only the catalog.
#include "app/ServiceManagerDlg.h"
#include "catalog/ServiceEntry.h"
