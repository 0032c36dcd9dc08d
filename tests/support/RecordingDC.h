// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include "platform/CDC.h"
#include "tests/support/RecordingLog.h"

// A drawing surface that draws nothing and records every call in order with its arguments
// and the state it drew with. Off-screen surfaces made by CreateCompatibleDC record into
// the same log, tagged with their own surface number, so a test reads what an off-screen
// paint drew and what was copied from it.
class RecordingDC : public CDC {
public:
    // A root surface (number 0) with a log of its own.
    RecordingDC();
    // A surface that records into an existing log under the given surface number.
    RecordingDC(std::shared_ptr<RecordingLog> log, int surface, int pixelsPerInch = 96);

    std::unique_ptr<CDC> CreateCompatibleDC() override;
    std::shared_ptr<BitmapImage> CreateCompatibleImage(int width, int height) override;

    using CDC::SelectObject;
    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    CFont SelectObject(const CFont& font) override;
    CBitmap SelectObject(const CBitmap& bitmap) override;
    void SelectStockObject(int stockObject) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    CPoint SetWindowOrg(int x, int y) override;

    using CDC::MoveTo;
    using CDC::LineTo;
    using CDC::Rectangle;
    using CDC::Ellipse;
    CPoint MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;
    void DrawFocusRect(const CRect& rect) override;
    // Returns the height of one line of the selected font per line of text (16 pixels by default).
    int DrawText(const CString& text, const CRect& rect, UINT format) override;
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) override;
    bool StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop) override;

    // LOGPIXELSX and LOGPIXELSY; 96 unless set. Off-screen surfaces made afterwards take it over.
    int GetDeviceCaps(int index) const override;
    void SetPixelsPerInch(int pixelsPerInch) { m_pixelsPerInch = pixelsPerInch; }

    // What GetClipBox returns: unbounded (everything drawn counts) until a test sets a box.
    CRect GetClipBox() const override { return m_clipBox ? *m_clipBox : CDC::GetClipBox(); }
    void SetClipBox(const CRect& box) { m_clipBox = box; }

    int Surface() const { return m_surface; }
    RecordingLog& Log() { return *m_log; }
    const RecordingLog& Log() const { return *m_log; }
    const std::shared_ptr<RecordingLog>& SharedLog() const { return m_log; }

    // Shorthands for Log().
    const std::vector<RecordedCall>& Calls() const { return m_log->Calls(); }
    std::vector<std::string> Ops(int surface = -1) const { return m_log->Ops(surface); }
    std::vector<RecordedCall> CallsOf(const std::string& op, int surface = -1) const
    {
        return m_log->CallsOf(op, surface);
    }
    int Count(const std::string& op, int surface = -1) const { return m_log->Count(op, surface); }
    void Clear() { m_log->Clear(); }
    std::string ToString() const { return m_log->ToString(); }

protected:
    // "DrawPicture" with the picture's number and the rectangle's edges.
    void PaintPicture(const Picture& picture, const CRect& rect) override;

private:
    void Record(std::string op, std::vector<int> args, COLORREF color = 0, CString text = CString(),
                CDC* source = nullptr);

    std::shared_ptr<RecordingLog> m_log;
    int m_surface;
    int m_pixelsPerInch;
    std::optional<CRect> m_clipBox;
};
