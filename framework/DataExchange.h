#pragma once

#include "framework/Window.h"

// Carries a dialog to the DDX_ functions of its DoDataExchange.
class CDataExchange {
public:
    explicit CDataExchange(CWnd& dialog) : m_dialog(dialog) {}
    CWnd& Dialog() const { return m_dialog; }

private:
    CWnd& m_dialog;
};

// Attaches the wrapper to the dialog's control with this id, so that the
// wrapper receives the control's messages. False when the dialog has no such
// control or the wrapper is attached already.
bool DDX_Control(CDataExchange* exchange, int id, CWnd& control);
