// The window tests' shared fixture.
#include "window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

#include "Unit1.h"
#include "backend_qt.h"

// --- WorkingDirectory ---

WorkingDirectory::WorkingDirectory() : entered_(directory_.path()) {}

std::filesystem::path WorkingDirectory::PathOf(const QString& name) const {
  return directory_ / name.toStdString();
}

void WorkingDirectory::Write(const QString& name, const QByteArray& bytes) const {
  // The length is passed explicitly, so zero bytes and Windows-1251 text reach the file unchanged.
  summa::test::WriteFileBytes(
      PathOf(name), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::optional<QByteArray> WorkingDirectory::Read(const QString& name) const {
  const std::optional<std::string> bytes = summa::test::ReadFileBytes(PathOf(name));
  if (!bytes) return std::nullopt;
  // This constructor copies the bytes, which it must, since the string they come from ends with
  // this call.
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

bool WorkingDirectory::IsDirectory(const QString& name) const {
  std::error_code error;
  // With the error code, a name that does not exist gives false instead of an exception.
  return std::filesystem::is_directory(PathOf(name), error);
}

void WorkingDirectory::MakeDirectory(const QString& name) const {
  std::filesystem::create_directory(PathOf(name));
}

// --- SummaWindow ---

SummaWindow::SummaWindow(int pixels_per_inch)
    : application_(std::make_unique<forms::TApplication>(
          forms::qt::CreateBackend({.pixels_per_inch = pixels_per_inch}))) {
  forms::Application->Initialize();
  forms::Application->CreateForm(Form1);
  Form1->Show();
  // A form that never shows only logs a warning; the test goes on and fails at its own checks.
  if (!QTest::qWaitForWindowExposed(Form())) qWarning("the form was never exposed");
}

SummaWindow::~SummaWindow() {
  // Reset by hand, because the member would otherwise be destroyed after this body, with Form1
  // already null during the teardown.
  application_.reset();
  Form1 = nullptr;
}

// Goes through the global Form1, so only one SummaWindow can be in use at a time.
QWidget* SummaWindow::Form() const { return forms::qt::NativeWidget(Form1->Peer()); }

QWidget* SummaWindow::Widget(std::string_view name) const {
  // The cast turns both a null result and a component that is no control into null.
  auto* control = dynamic_cast<forms::TControl*>(Form1->FindComponent(name));
  return control == nullptr ? nullptr : forms::qt::NativeWidget(control->Peer());
}

QLabel* SummaWindow::Label(std::string_view name) const {
  return qobject_cast<QLabel*>(Widget(name));
}

QPushButton* SummaWindow::Button() const { return qobject_cast<QPushButton*>(Widget("Button1")); }

// Through the form's native window, as the window system delivers a click:
// hit-tested, and refused while a modal box is open.
void SummaWindow::Press() const {
  const QPoint centre = Button()->mapTo(Form(), Button()->rect().center());
  QTest::mouseClick(Form()->windowHandle(), Qt::LeftButton, {}, centre);
}

// --- Boxes and results ---

SeenBox PressClosingBox(const SummaWindow& window,
                        const std::function<void(QMessageBox& box)>& while_open) {
  SeenBox seen;
  // The form as the timer's context: a box that never came cannot fire
  // into a later test.
  QTimer::singleShot(0, window.Form(), [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.seen = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << box->standardButton(button);
    seen.owned_by_form = box->parentWidget() == window.Form();
    seen.application_modal = box->windowModality() == Qt::ApplicationModal;
    // Runs after the recording, so what it changes in the box does not show in the result.
    if (while_open) while_open(*box);
    // Finishing the box ends its nested event loop, which lets the Press below return.
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  // Blocks while a box is open, so the timer has to be set first: it fires inside the box's own
  // loop.
  window.Press();
  return seen;
}

QStringList ResultTexts(const SummaWindow& window) {
  return {window.Label("Label1")->text(), window.Label("Label2")->text(),
          window.Label("Label4")->text()};
}

// For "12", "30" and "42" this gives "а=12  в=30", CR LF, "  сумма=42", with no line end after the
// sum.
QByteArray ResultFileBytes(const char* first, const char* second, const char* sum) {
  // "а=", "  в=", "  сумма=" in Windows-1251.
  return QByteArray("\xE0=") + first + "  \xE2=" + second + "\r\n  \xF1\xF3\xEC\xEC\xE0=" + sum;
}
