// The line breaks of a word-wrapped label at another density: the text
// keeps the lines it has in the design, on a peer whose text widens a little
// more or less than its font, as hinted text does.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "forms.h"

namespace summa::test {
namespace {

// Every character, space included, is 11/20 of the font's height wide plus
// one pixel: at 120 pixels per inch a line needs a little more than its
// scaled width (34 per character against 27 × 1.25), at 144 a little less
// (40 against 40.5).
class HintedPeer final : public forms::ControlPeer {
 public:
  void SetText(std::string_view /*utf8*/) override {}
  void SetBounds(const forms::Rect& /*bounds*/) override {}
  void SetFont(const forms::FontDesign& /*scaled*/) override {}
  forms::Size MeasureText(std::string_view /*utf8*/, int /*width*/) const override { return {}; }
  int LineWidth(std::string_view utf8, const forms::FontDesign& font) const override {
    return static_cast<int>(utf8.size()) * (std::abs(font.height) * 11 / 20 + 1);
  }
  void SetFocus() override {}
  void SetColors(const forms::ControlColors& /*colors*/) override {}
};

struct Text {
  const char* name;
  std::string caption;
  int width;  // at 96 pixels per inch
  std::vector<std::string> lines;
};

// Each needs the rule somewhere: the first at 120, where the designed lines
// need more than their scaled width; the second at 144, where the scaled
// width would let the single letter join the long line.
const std::vector<Text>& Texts() {
  static const std::vector<Text> texts = {
      {"lines that grow more than their font",
       "aaaa bbbb cccc dddd eeee",
       270,
       {"aaaa bbbb ", "cccc dddd ", "eeee"}},
      {"lines that grow less than their font",
       std::string(80, 'a') + " b c",
       2240,
       {std::string(80, 'a') + " ", "b c"}},
  };
  return texts;
}

forms::ControlDesign Label(const Text& text, int pixels_per_inch) {
  forms::ControlDesign label{};
  label.name = "Description";
  label.kind = forms::ControlKind::kLabel;
  label.caption = text.caption;
  label.font.height = forms::Scale(-48, pixels_per_inch, 96);
  label.width = forms::Scale(text.width, pixels_per_inch, 96);
  label.word_wrap = true;
  label.auto_size = true;
  return label;
}

TEST(LineBreaksTest, AWordWrappedLabelKeepsItsDesignedLinesAtEveryDensity) {
  const HintedPeer peer;
  for (const Text& text : Texts()) {
    SCOPED_TRACE(text.name);
    const forms::ControlDesign design = Label(text, 96);
    ASSERT_EQ(forms::WrapLines(peer, design.caption, design.font, design.width), text.lines);
    for (const int pixels_per_inch : {96, 120, 144, 168, 192}) {
      SCOPED_TRACE(pixels_per_inch);
      const forms::ControlDesign scaled = Label(text, pixels_per_inch);
      const int width = forms::WrapWidthKeepingDesignedLines(peer, design.caption, design, scaled);
      EXPECT_EQ(forms::WrapLines(peer, design.caption, scaled.font, width), text.lines);
    }
  }
}

// The fixture shows the faults: at the scaled width alone, the first text
// takes a line more at 120 and the second a line less at 144.
TEST(LineBreaksTest, TheScaledWidthAloneBreaksTheLinesElsewhere) {
  const HintedPeer peer;
  const struct {
    std::size_t text;
    int pixels_per_inch;
    std::vector<std::string> lines;
  } cases[] = {
      {0, 120, {"aaaa ", "bbbb ", "cccc ", "dddd eeee"}},
      {1, 144, {std::string(80, 'a') + " b c"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.pixels_per_inch);
    const forms::ControlDesign scaled = Label(Texts()[row.text], row.pixels_per_inch);
    EXPECT_EQ(forms::WrapLines(peer, scaled.caption, scaled.font, scaled.width), row.lines);
  }
}

}  // namespace
}  // namespace summa::test
