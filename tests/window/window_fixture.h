// What the window tests share: a fresh working directory, the program's
// application object with its main form shown, and a press that closes the
// failure box it opens while recording what the box showed.
#pragma once

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "forms.h"
#include "test_files.h"

// Enters a new temporary directory and leaves it, removed, at the end: the
// shared fixtures (test_files.h) with Qt's types. A file that cannot be
// written fails the test with an exception.
class WorkingDirectory {
 public:
  WorkingDirectory();

  void Write(const QString& name, const QByteArray& bytes) const;
  // The file's bytes; nothing when it does not exist or is no file.
  std::optional<QByteArray> Read(const QString& name) const;
  bool IsDirectory(const QString& name) const;
  void MakeDirectory(const QString& name) const;

 private:
  std::filesystem::path PathOf(const QString& name) const;

  summa::test::TempDir directory_;
  summa::test::ScopedWorkingDirectory entered_;
};

// The program as its entry makes it: the application object, Form1 created
// and shown, laid out for the given pixels per inch; the window is exposed.
class SummaWindow {
 public:
  explicit SummaWindow(int pixels_per_inch = 96);
  ~SummaWindow();
  SummaWindow(const SummaWindow&) = delete;
  SummaWindow& operator=(const SummaWindow&) = delete;

  QWidget* Form() const;
  QLabel* Label(std::string_view name) const;
  QPushButton* Button() const;
  // A mouse click on Button1, as the window system delivers it.
  void Press() const;

 private:
  QWidget* Widget(std::string_view name) const;

  std::unique_ptr<forms::TApplication> application_;
};

// What a failure box showed while it was open.
struct SeenBox {
  bool seen = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  bool owned_by_form = false;
  bool application_modal = false;
};

// Presses Button1 and expects a modal box; runs while_open while the box is
// up, then clicks its OK. seen is false when no box came.
SeenBox PressClosingBox(const SummaWindow& window,
                        const std::function<void(QMessageBox& box)>& while_open = {});

// The labels' texts in the order Label1, Label2, Label4.
QStringList ResultTexts(const SummaWindow& window);

// The bytes "otvet.txt" holds after a press with these numbers and sum.
QByteArray ResultFileBytes(const char* first, const char* second, const char* sum);
