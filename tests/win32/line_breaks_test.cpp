// The description at every density: the four lines it has at 96 pixels per
// inch, ending above the button. GDI's advance widths do not grow exactly
// in proportion to the font, so a line of the design may need a pixel more
// than the scaled width at some densities.
#include <windows.h>

#include "backend_win32.h"
#include "window_fixture.h"

namespace summa::test {
namespace {

// The height of one line of text in the control's font, as it draws it.
int LineHeight(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT area = {0, 0, 0, 0};
  DrawTextW(dc, L"Ж", 1, &area, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return area.bottom - area.top;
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
    EXPECT_EQ(description.height, 4 * LineHeight(forms::win32::WindowOf(form->Label3->Peer())));
    EXPECT_LE(description.top + description.height, form->Button1->Bounds().top);
    EXPECT_EQ(description.left, forms::Scale(256, pixels_per_inch, 96)) << "keeps its place";
    EXPECT_EQ(description.top, forms::Scale(48, pixels_per_inch, 96));
  }
}

}  // namespace
}  // namespace summa::test
