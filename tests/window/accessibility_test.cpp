// The window as a screen reader reads it, in process through
// QAccessible::queryAccessibleInterface, which is what Qt's bridge to the
// desktop's accessibility bus answers from: the form is a window named by
// its caption, the labels read their texts before and after a press, the
// button reads its caption and offers a press, and the failure box is an
// alert with its text, static text that takes no focus (a screen reader reads
// that with the alert, and leaves a focusable label to be reached on its
// own), and a focused OK. On a real X server, with the
// accessibility bus on: what a press announces.
#include "accessibility_test.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <optional>

#include "form_design.h"
#include "window_fixture.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// Every object under the interface, depth first.
QList<QAccessibleInterface*> Descendants(QAccessibleInterface* root) {
  QList<QAccessibleInterface*> found;
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (child == nullptr) continue;
    found << child << Descendants(child);
  }
  return found;
}

// Announcements are events from Qt 6.8 on; before, notifications shown.
constexpr bool kAnnouncedByEvent = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// What an event gives a screen reader to speak at once, as it was at that
// moment, and the object it speaks for: the text of an announcement, or the
// name of a notification becoming showing and its parent. Nothing for any
// other event.
struct Said {
  QObject* from;
  QString text;
};
std::optional<Said> SaidBy(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (event->type() == QAccessible::Announcement)
    return Said{event->object(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()};
#endif
  if (event->type() != QAccessible::ObjectShow) return std::nullopt;
  QAccessibleInterface* shown = event->accessibleInterface();
  if (shown == nullptr || shown->role() != QAccessible::Notification) return std::nullopt;
  return Said{shown->parent()->object(), shown->text(QAccessible::Name)};
}

// While it lives, Qt's accessibility events come to it instead of going to
// the bridge: it keeps what they give to speak (SaidBy). Qt sends events
// only while accessibility is active, as it is once a screen reader listens.
class Announcements {
 public:
  Announcements() {
    recording_ = this;
    QAccessible::installUpdateHandler(&Record);
  }
  ~Announcements() {
    QAccessible::installUpdateHandler(nullptr);
    recording_ = nullptr;
  }
  Announcements(const Announcements&) = delete;
  Announcements& operator=(const Announcements&) = delete;

  const QStringList& Spoken() const { return spoken_; }
  // The objects they were spoken for, one for each.
  const QObjectList& From() const { return from_; }

 private:
  static void Record(QAccessibleEvent* event) {
    const std::optional<Said> said = SaidBy(event);
    if (!said) return;
    recording_->spoken_ << said->text;
    recording_->from_ << said->from;
  }

  static inline Announcements* recording_ = nullptr;
  QStringList spoken_;
  QObjectList from_;
};

}  // namespace

void AccessibilityTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void AccessibilityTest::form() {
  const SummaWindow window;
  QAccessibleInterface* form = Accessible(window.Form());
  QVERIFY(form != nullptr);
  QCOMPARE(form->role(), QAccessible::Window);
  QCOMPARE(form->text(QAccessible::Name), "Form1");
  QVERIFY(form->isValid());
  QCOMPARE(form->object(), window.Form());
  // It holds the four labels and the button, and they name it as their
  // parent.
  QStringList children;
  for (int i = 0; i < form->childCount(); ++i) {
    QAccessibleInterface* child = form->child(i);
    children << child->text(QAccessible::Name);
    QCOMPARE(child->parent()->object(), window.Form());
  }
  children.sort();
  QStringList expected{"Label1", "Label2", "Label4",
                       QString::fromUtf8(forms::TFORM1.controls[2].caption),
                       QString::fromUtf8(forms::TFORM1.controls[4].caption)};
  expected.sort();
  QCOMPARE(children, expected);
}

void AccessibilityTest::labelsBeforeAndAfterPress() {
  WorkingDirectory directory;
  directory.Write("zifra.txt", "12 30");
  const SummaWindow window;
  const char* names[] = {"Label1", "Label2", "Label4"};
  const auto read = [&] {
    QStringList texts;
    for (const char* name : names) {
      QAccessibleInterface* label = Accessible(window.Label(name));
      if (label->role() != QAccessible::StaticText) return QStringList{"not static text"};
      texts << label->text(QAccessible::Name);
    }
    return texts;
  };
  QCOMPARE(read(), (QStringList{"Label1", "Label2", "Label4"}));
  QAccessibleInterface* description = Accessible(window.Label("Label3"));
  QCOMPARE(description->role(), QAccessible::StaticText);
  QCOMPARE(description->text(QAccessible::Name),
           QString::fromUtf8(forms::TFORM1.controls[2].caption));

  window.Press();

  QCOMPARE(read(), (QStringList{"12", "30", "Сумма=42"}));
  QCOMPARE(description->text(QAccessible::Name),
           QString::fromUtf8(forms::TFORM1.controls[2].caption));
  // With no screen reader listening, nothing is announced: the form holds
  // its controls alone.
  QCOMPARE(Accessible(window.Form())->childCount(), 5);
}

void AccessibilityTest::button() {
  WorkingDirectory directory;
  directory.Write("zifra.txt", "5 7");
  const SummaWindow window;
  QAccessibleInterface* button = Accessible(window.Button());
  QCOMPARE(button->role(), QAccessible::Button);
  QCOMPARE(button->text(QAccessible::Name), "Внимание! Нахожу сумму чисел ");
  QVERIFY(button->state().focusable);
  QVERIFY(button->state().focused);
  QAccessibleActionInterface* actions = button->actionInterface();
  if (actions == nullptr) QFAIL("the button offers no actions");
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // A screen reader's press runs the sum action, as a click does.
  actions->doAction(QAccessibleActionInterface::pressAction());
  const QStringList sum{"5", "7", "Сумма=12"};
  // Waits, then compares, so that a failure shows both sides. (QTRY_COMPARE
  // does both, but Qt 6.8's narrows a long to an int inside: a warning.)
  static_cast<void>(QTest::qWaitFor([&] { return ResultTexts(window) == sum; }));
  QCOMPARE(ResultTexts(window), sum);
}

void AccessibilityTest::failureBox() {
  WorkingDirectory directory;
  const SummaWindow window;
  QAccessible::Role role = QAccessible::NoRole;
  QString name, text;
  QStringList focused_buttons, static_texts;
  bool ok_focused_in_time = false;
  const SeenBox box = PressClosingBox(window, [&](QMessageBox& shown) {
    QAccessibleInterface* alert = Accessible(&shown);
    role = alert->role();
    name = alert->text(QAccessible::Name);
    text = alert->text(QAccessible::Value);
    // The OK button takes the focus once the box's window is active.
    ok_focused_in_time = QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == shown.button(QMessageBox::Ok); });
    for (QAccessibleInterface* child : Descendants(alert)) {
      if (child->role() == QAccessible::Button && child->state().focused)
        focused_buttons << child->text(QAccessible::Name);
      if (child->role() == QAccessible::StaticText && !child->state().focusable)
        static_texts << child->text(QAccessible::Name);
    }
  });
  QVERIFY(box.seen);
  QVERIFY(ok_focused_in_time);
  QCOMPARE(role, QAccessible::AlertMessage);
  QCOMPARE(name, QString::fromStdString(forms::Application->Title()));
  QCOMPARE(text, "File not found.");
  QCOMPARE(static_texts, QStringList{"File not found."});
  QCOMPARE(focused_buttons, QStringList{"OK"});
}

void ScreenAnnouncementTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

// A press is announced at once, the focus staying on the button: the result
// labels' texts in design order, for the form; before Qt 6.8 by a
// notification of the form that takes no room on it. The same result again
// is announced again.
void ScreenAnnouncementTest::pressAnnounced() {
  WorkingDirectory directory;
  directory.Write("zifra.txt", "12 30");
  const SummaWindow window;
  const Announcements announcements;
  QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
  QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == window.Button(); }));

  window.Press();

  QCOMPARE(announcements.Spoken(), QStringList{"12, 30, Сумма=42"});
  QCOMPARE(announcements.From(), QObjectList{window.Form()});
  QCOMPARE(QApplication::focusWidget(), window.Button());
  QAccessibleInterface* form = Accessible(window.Form());
  QAccessibleInterface* notification = nullptr;
  for (QAccessibleInterface* child : Descendants(form)) {
    if (child->role() == QAccessible::Notification) notification = child;
  }
  if constexpr (kAnnouncedByEvent) {
    // Told by an event, the form holds its controls alone.
    QCOMPARE(notification, nullptr);
    QCOMPARE(form->childCount(), 5);
  } else {
    if (notification == nullptr) QFAIL("the form holds no notification");
    // Screen readers drop events of objects that are not in their parent.
    QVERIFY(form->indexOfChild(notification) >= 0);
    QVERIFY(!notification->state().invisible);
    QVERIFY(notification->rect().isEmpty());
    QVERIFY(!notification->state().focusable);
  }

  window.Press();
  QCOMPARE(announcements.Spoken(), (QStringList{"12, 30, Сумма=42", "12, 30, Сумма=42"}));
}

void ScreenAnnouncementTest::failedPressAnnounced_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<bool>("output_is_directory");
  QTest::addColumn<QStringList>("announced");

  // Nothing written: the box alone tells.
  QTest::newRow("malformed token") << QByteArray("12abc") << false << QStringList{};
  // The labels were written before the failure: they are announced before
  // the box opens.
  QTest::newRow("output is a directory")
      << QByteArray("12 30") << true << QStringList{"12, 30, Сумма=42"};
}

void ScreenAnnouncementTest::failedPressAnnounced() {
  QFETCH(QByteArray, input);
  QFETCH(bool, output_is_directory);
  QFETCH(QStringList, announced);
  WorkingDirectory directory;
  directory.Write("zifra.txt", input);
  if (output_is_directory) directory.MakeDirectory("otvet.txt");
  const SummaWindow window;
  const Announcements announcements;
  QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
  QStringList before_box;

  const SeenBox box =
      PressClosingBox(window, [&](QMessageBox& /*shown*/) { before_box = announcements.Spoken(); });

  QVERIFY(box.seen);
  QCOMPARE(before_box, announced);
  QCOMPARE(announcements.Spoken(), announced);
}
