#pragma once

// True for a window procedure of the platform's own: a procedure handle of the
// platform's form (upper 16 of the low 32 bits all ones), or an address inside
// USER32.DLL, COMCTL32.DLL or NTDLL.DLL. A window whose procedure is not one
// has a procedure of the application's own.
bool IsSystemAddress(const void* address);
