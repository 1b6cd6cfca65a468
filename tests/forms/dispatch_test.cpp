// What a click runs and what screen readers are told of it, on a backend
// that records: no handler under the failure box, the written labels
// announced in design order without the empty ones, a failure announced
// before its box.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "fake_backend.h"
#include "io_error.h"
#include "test_files.h"
#include "test_form.h"

namespace summa::test {
namespace {

// Deliberate breaks this caught: Dispatch without its ShowingFailure check
// (the press under the box set the labels and wrote otvet.txt), and the flag
// never cleared after the box (the press after it did nothing).
TEST(DispatchTest, PressUnderTheFailureBoxDoesNothingAndThePressAfterItWorks) {
  TempDir directory;
  ScopedWorkingDirectory entered(directory.path());
  FakeApplication fake;
  fake.application().CreateForm(Form1);
  fake.application().Run();
  FakeControl& button = fake.backend().Form().Control("Button1");

  // No zifra.txt: the press fails; while its box is open, a press with good
  // numbers in place.
  std::vector<std::string> under_box;
  fake.recorder().while_box_open = [&] {
    WriteFileBytes(directory / "zifra.txt", "1 2");
    const std::size_t before = fake.recorder().calls.size();
    button.Click();
    under_box.assign(fake.recorder().calls.begin() + static_cast<std::ptrdiff_t>(before),
                     fake.recorder().calls.end());
  };
  fake.recorder().calls.clear();
  button.Click();
  EXPECT_EQ(fake.recorder().calls,
            (std::vector<std::string>{"CancelMouseCapture", "ShowErrorBox File not found.|summa"}));
  EXPECT_EQ(under_box, std::vector<std::string>{});
  EXPECT_FALSE(ReadFileBytes(directory / "otvet.txt").has_value());

  fake.recorder().while_box_open = nullptr;
  fake.recorder().calls.clear();
  button.Click();
  EXPECT_EQ(fake.recorder().CallsStartingWith("Form1.Announce"),
            std::vector<std::string>{"Form1.Announce 1, 2, Сумма=3"});
  EXPECT_EQ(fake.recorder().CallsStartingWith("ShowErrorBox"), std::vector<std::string>{});
  EXPECT_TRUE(ReadFileBytes(directory / "otvet.txt").has_value());
  Form1 = nullptr;
}

// What the form announced and the boxes shown, in their order.
std::vector<std::string> AnnouncementsAndBoxes(const Recorder& recorder) {
  std::vector<std::string> seen;
  for (const std::string& call : recorder.calls) {
    if (call.starts_with("Test.Announce") || call.starts_with("ShowErrorBox")) seen.push_back(call);
  }
  return seen;
}

// One row: what the click writes into which label, in that order, whether
// it fails then, and what the form is to announce (nothing: empty).
struct AnnouncementCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> writes;
  bool fails;
  const char* announced;
};

// Deliberate breaks this caught: the labels announced in reverse design
// order, the empty-caption rule dropped ("a, , c"), the labels written
// before the click not forgotten, and nothing announced when the handler
// fails.
TEST(AnnouncementTest, WrittenLabelsInDesignOrderWithoutTheEmptyOnes) {
  const std::vector<AnnouncementCase> cases = {
      {"written out of design order", {{"C", "c"}, {"A", "a"}, {"B", "b"}}, false, "a, b, c"},
      {"only the labels written", {{"B", "b"}}, false, "b"},
      {"written twice: the last text, once", {{"A", "x"}, {"A", "y"}}, false, "y"},
      {"an empty caption left out", {{"A", "a"}, {"B", ""}, {"C", "c"}}, false, "a, c"},
      {"an empty caption last", {{"A", "a"}, {"B", ""}}, false, "a"},
      {"only empty captions: nothing", {{"A", ""}}, false, ""},
      {"a non-autosized label too", {{"Fixed", "f"}}, false, "f"},
      {"nothing written: nothing", {}, false, ""},
      {"a failure after writing: announced, then the box", {{"B", "b"}}, true, "b"},
  };
  for (const AnnouncementCase& row : cases) {
    SCOPED_TRACE(row.name);
    FakeApplication fake;
    TestForm form;
    // Written before the click (as at start-up): not news of this click.
    form.Label("C").SetCaption("before");
    form.on_go = [&row](TestForm& self) {
      for (const auto& [label, text] : row.writes) self.Label(label).SetCaption(text);
      if (row.fails) throw std::runtime_error("failed");
    };
    fake.recorder().calls.clear();
    form.Go().Click();

    std::vector<std::string> expected;
    if (*row.announced != '\0') expected.push_back(std::string("Test.Announce ") + row.announced);
    if (row.fails) expected.push_back("ShowErrorBox " + FailureBoxText("failed") + "|summa");
    EXPECT_EQ(AnnouncementsAndBoxes(fake.recorder()), expected);
  }
}

}  // namespace
}  // namespace summa::test
