// The description at every density: the four lines it has at 96 pixels
// per inch, each word on the line it has there, ending above the button.
// GDI's advance widths do not grow exactly in proportion to the font, so a
// line of the design may need a pixel more than the scaled width at some
// densities. Measured as the label measures itself (its peer's MeasureText,
// through DrawText in the label's font), which is how it draws.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "backend_win32.h"
#include "window_fixture.h"

namespace summa::test {
namespace {

// The line each word of the text lands on when wrapped at width: the text
// up to the word and the spaces after it, as it stands in the text, takes
// that many lines of the label's font.
std::vector<int> LineOfEachWord(const forms::ControlPeer& label, std::string_view text, int width) {
  const int line = label.MeasureText("Ж", 0).height;
  std::vector<int> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t word_end = std::min(text.find(' ', at), text.size());
    at = std::min(text.find_first_not_of(' ', word_end), text.size());
    lines.push_back(label.MeasureText(text.substr(0, at), width).height / line);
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
    const forms::ControlPeer& label = form->Label3->Peer();
    const std::vector<int> lines =
        LineOfEachWord(label, form->Label3->Caption(), description.width);
    if (pixels_per_inch == 96) at96 = lines;
    EXPECT_EQ(lines, at96) << "the words' lines";
    EXPECT_EQ(lines.back(), 4);
    EXPECT_EQ(description.height, 4 * label.MeasureText("Ж", 0).height);
    EXPECT_LE(description.top + description.height, form->Button1->Bounds().top);
    EXPECT_EQ(description.left, forms::Scale(256, pixels_per_inch, 96)) << "keeps its place";
    EXPECT_EQ(description.top, forms::Scale(48, pixels_per_inch, 96));
  }
}

}  // namespace
}  // namespace summa::test
