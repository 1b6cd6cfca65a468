// The description at every density: the four lines it has at 96 pixels
// per inch, each word on the line it has there, ending above the button.
// GDI's advance widths do not grow exactly in proportion to the font, so a
// line of the design may need a pixel more than the scaled width at some
// densities.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "backend_win32.h"
#include "window_fixture.h"

namespace summa::test {
namespace {

std::wstring Widen(std::string_view utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  return wide;
}

// The height of the text wrapped at width in the control's font, as the
// control draws it.
int TextHeight(HWND control, std::wstring_view text, int width, UINT flags = DT_WORDBREAK) {
  HDC dc = GetDC(control);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT area = {0, 0, width, 0};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area, DT_CALCRECT | flags);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return area.bottom - area.top;
}

// The line each word of the text lands on when wrapped at width, as the
// control draws it: the text up to the word and the spaces after it, as it
// stands in the text, takes that many lines.
std::vector<int> LineOfEachWord(HWND control, std::wstring_view text, int width) {
  const int line = TextHeight(control, L"Ж", 0, DT_SINGLELINE);
  std::vector<int> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t word_end = std::min(text.find(L' ', at), text.size());
    at = std::min(text.find_first_not_of(L' ', word_end), text.size());
    lines.push_back(TextHeight(control, text.substr(0, at), width) / line);
  }
  return lines;
}

TEST(DescriptionLines, FourLinesAboveTheButtonAtEveryDensity) {
  std::vector<int> at96;
  for (const int pixels_per_inch : {96, 120, 144, 168, 192}) {
    SCOPED_TRACE(testing::Message() << pixels_per_inch << " pixels per inch");
    const TempDir dir;
    const WorkingDirectory working_directory(dir.path());
    forms::TApplication application(forms::win32::CreateBackend(pixels_per_inch));
    TForm1* form = nullptr;
    application.CreateForm(form);
    form->Show();
    PumpMessages();
    ASSERT_EQ(form->PixelsPerInch(), pixels_per_inch);

    const forms::Rect& description = form->Label3->Bounds();
    HWND label = forms::win32::WindowOf(form->Label3->Peer());
    const std::vector<int> lines =
        LineOfEachWord(label, Widen(form->Label3->Caption()), description.width);
    if (pixels_per_inch == 96) at96 = lines;
    EXPECT_EQ(lines, at96) << "the words' lines";
    EXPECT_EQ(lines.back(), 4);
    EXPECT_EQ(description.height, 4 * TextHeight(label, L"Ж", 0, DT_SINGLELINE));
    EXPECT_LE(description.top + description.height, form->Button1->Bounds().top);
    EXPECT_EQ(description.left, forms::Scale(256, pixels_per_inch, 96)) << "keeps its place";
    EXPECT_EQ(description.top, forms::Scale(48, pixels_per_inch, 96));
  }
}

}  // namespace
}  // namespace summa::test
