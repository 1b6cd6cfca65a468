// The description at every density: the four lines it has at 96 pixels per
// inch, broken where they break there, ending above the button. GDI's advance widths do not grow
// exactly in proportion to the font, so a line of the design may need a pixel more than the scaled
// width at some densities.
#include <windows.h>

#include <iterator>
#include <string>
#include <string_view>

#include "backend_win32.h"
#include "window_fixture.h"

namespace summa::test {
namespace {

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

// The description's lines at 96 pixels per inch, in the face Wine draws
// for "Garamond" (Liberation Serif).
const std::wstring_view kLines[] = {L"Программа, которая  ", L"складывает числа из текстового ",
                                    L"файла и записывает результат ", L"в другой текстовый файл"};

// Whether the text wraps at width into exactly those lines: the first k
// lines take k lines, and with the next line's first word k + 1. (GDI keeps
// a word on a line only where the space after it fits too.)
void ExpectDesignedLines(HWND control, int width) {
  const int line = TextHeight(control, L"Ж", width, DT_SINGLELINE);
  std::wstring text;
  for (std::size_t k = 0; k < std::size(kLines); ++k) {
    SCOPED_TRACE(testing::Message() << "line " << k + 1);
    text += kLines[k];
    EXPECT_EQ(TextHeight(control, text, width), static_cast<int>(k + 1) * line);
    if (k + 1 == std::size(kLines)) break;
    const std::wstring_view next = kLines[k + 1];
    // The word with the space after it, as it stands in the text.
    const std::wstring with_next_word = text + std::wstring(next.substr(0, next.find(L' ') + 1));
    EXPECT_EQ(TextHeight(control, with_next_word, width), static_cast<int>(k + 2) * line);
  }
}

TEST(DescriptionLines, FourLinesAboveTheButtonAtEveryDensity) {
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
    ExpectDesignedLines(label, description.width);
    EXPECT_EQ(description.height, 4 * TextHeight(label, L"Ж", 0, DT_SINGLELINE));
    EXPECT_LE(description.top + description.height, form->Button1->Bounds().top);
    EXPECT_EQ(description.left, forms::Scale(256, pixels_per_inch, 96)) << "keeps its place";
    EXPECT_EQ(description.top, forms::Scale(48, pixels_per_inch, 96));
  }
}

}  // namespace
}  // namespace summa::test
