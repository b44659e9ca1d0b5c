#pragma once

#include <windows.h>

class SkinFrameServices;

// One visible caption button of a skinned frame. The frame builds its buttons;
// the schema's frame drawing places them and asks each to draw itself.
class CCaptionButton {
public:
    CCaptionButton(SkinFrameServices* frame, int hitCode, int partCode, int command, bool enabled)
        : m_frame(frame), m_hitCode(hitCode), m_partCode(partCode), m_command(command),
          m_enabled(enabled) {}

    int GetHitCode() const { return m_hitCode; }
    int GetPartCode() const { return m_partCode; }
    // The system command (SC_CLOSE, ...) the button sends.
    int GetCommand() const { return m_command; }
    bool IsEnabled() const { return m_enabled; }
    SkinFrameServices* GetFrame() const { return m_frame; }
    // Window coordinates, set each time the frame is drawn.
    const RECT& GetRect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }

    // The WINDOW state of the button as its frame stands: disabled, pushed,
    // hot or normal, in the inactive row when the frame is not active.
    int StateOf(bool active) const;
    // Draws the button's part of class WINDOW into its rectangle.
    void Draw(HDC dc, bool active) const;

private:
    SkinFrameServices* m_frame;
    int m_hitCode;
    int m_partCode;
    int m_command;
    bool m_enabled;
    RECT m_rect{};
};
