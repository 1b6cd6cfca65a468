// The Qt 6 toolkit behind the class-library stand-in: the form as a top-level
// QWidget (a window to screen readers), labels as QLabel and the button as
// QPushButton, their fonts (with replacement faces) and colours, the outer
// window size, announcements to screen readers, the failure box and the
// message loop.
#include "backend_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "application_title.h"
#include "modal_dialog_hint.h"

namespace forms {

namespace qt {

namespace {

constexpr char kIconPath[] = ":/summa/mainicon.ico";

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// System colours are the application palette's.
QColor Resolve(const Color& color) {
  switch (color.kind) {
    case Color::Kind::kWindowText:
      return QApplication::palette().color(QPalette::WindowText);
    case Color::Kind::kButtonFace:
      return QApplication::palette().color(QPalette::Button);
    case Color::Kind::kRgb:
      break;
  }
  return QColor(color.red, color.green, color.blue);
}

// The designed families are rarely installed on Linux, and fontconfig's own
// choice for them is far off the design's metrics: its serif for "Garamond"
// wraps the description onto six lines that run under the button. Each is
// backed by the free face closest in measure: the description wraps in four
// lines at 724 pixels in Liberation Serif (a real bold italic with
// Cyrillic), and "Label1" in DejaVu Sans comes out 120x38 for the designed
// 119x37. The designed family stays first, so where it is installed it wins.
struct FontReplacement {
  const char* family;
  const char* replacement;
};
constexpr FontReplacement kFontReplacements[] = {
    {"Garamond", "Liberation Serif"},
    {"MS Sans Serif", "DejaVu Sans"},
};

// A face without serifs or with them, for fontconfig's choice where neither
// the designed family nor its replacement is installed.
QFont::StyleHint StyleHintOf(FontKind kind) {
  switch (kind) {
    case FontKind::kRoman:
      return QFont::Serif;
    case FontKind::kSwiss:
      return QFont::SansSerif;
    case FontKind::kDontCare:
      break;
  }
  return QFont::AnyStyle;
}

// A negative height asks for characters of that many pixels, which is what
// a pixel size means to Qt.
QFont FontOf(const FontDesign& design) {
  QFont font{FromUtf8(design.family)};
  for (const FontReplacement& entry : kFontReplacements) {
    if (design.family == entry.family) {
      font.setFamilies({font.family(), QString::fromLatin1(entry.replacement)});
    }
  }
  font.setStyleHint(StyleHintOf(design.kind));
  if (design.height != 0) font.setPixelSize(std::abs(design.height));
  font.setBold(design.bold);
  font.setItalic(design.italic);
  return font;
}

QRect RectOf(const ControlDesign& design) {
  return {design.left, design.top, design.width, design.height};
}

// --- The icon ---

// The icon file holds one 32x32 image of 16 colours with a transparency
// mask. Decoding it here keeps Qt from loading its image-format plugins
// (several libraries) at start-up just to read it; an icon of any other kind
// still goes through them. Nothing when the bytes are not of that kind.
QImage DecodeSixteenColourIcon(const QByteArray& file) {
  constexpr int kSide = 32;
  constexpr qsizetype kDirectory = 6 + 16, kHeader = 40, kPalette = qsizetype{16} * 4;
  constexpr qsizetype kRow = kSide / 2, kMaskRow = kSide / 8;
  const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
  const auto u16 = [bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes + at); };
  const auto u32 = [bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes + at); };
  // One image, of its header, palette, pixels and mask.
  if (file.size() < kDirectory || u16(0) != 0 || u16(2) != 1 || u16(4) != 1) return {};
  const qsizetype header = u32(18);
  const qsizetype palette = header + kHeader, pixels = palette + kPalette;
  const qsizetype mask = pixels + kSide * kRow;
  if (header < kDirectory || mask + kSide * kMaskRow > file.size()) return {};
  // Its height counts the pixels and the mask; no compression.
  const bool sixteen_colours = u32(header) == kHeader && u32(header + 4) == kSide &&
                               u32(header + 8) == 2 * kSide && u16(header + 12) == 1 &&
                               u16(header + 14) == 4 && u32(header + 16) == 0 &&
                               (u32(header + 32) == 0 || u32(header + 32) == 16);
  if (!sixteen_colours) return {};

  QRgb colours[16];
  for (qsizetype i = 0; i < 16; ++i) {
    const uchar* entry = bytes + palette + 4 * i;  // blue, green, red, unused
    colours[i] = qRgb(entry[2], entry[1], entry[0]);
  }
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  for (int y = 0; y < kSide; ++y) {
    // Rows are stored bottom-up; two pixels a byte, the left one high; a set
    // mask bit, the leftmost pixel highest, leaves the pixel transparent.
    const qsizetype stored = kSide - 1 - y;
    const uchar* row = bytes + pixels + stored * kRow;
    const uchar* mask_row = bytes + mask + stored * kMaskRow;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kSide; ++x) {
      const uchar pair = row[x / 2];
      const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
      const bool transparent = (mask_row[x / 8] & (0x80 >> (x % 8))) != 0;
      line[x] = transparent ? qRgba(0, 0, 0, 0) : colours[index];
    }
  }
  return image;
}

QIcon LoadIcon() {
  const QImage image = DecodeSixteenColourIcon(QResource(kIconPath).uncompressedData());
  return image.isNull() ? QIcon(kIconPath) : QIcon(QPixmap::fromImage(image));
}

// --- Controls ---

// A control's widget is a child of the form's window, which deletes it when
// the form goes first; QPointer tells the peer that it is gone.
template <class Widget>
class QtControl : public ControlPeer {
 public:
  ~QtControl() override { delete widget_; }

  Widget* Native() const { return widget_; }

  void SetText(std::string_view utf8) override { widget_->setText(FromUtf8(utf8)); }
  void SetBounds(const Rect& bounds) override {
    widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  }
  void SetFont(const FontDesign& scaled) override { widget_->setFont(FontOf(scaled)); }
  void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }

  // The layout the widgets draw with: QLabel draws plain text through the
  // same formatter, with the same flags.
  Size MeasureText(std::string_view utf8, int width) const override {
    QString text = FromUtf8(utf8);
    // An empty text still takes one line.
    if (text.isEmpty()) text = QStringLiteral(" ");
    const int flags = Qt::AlignLeft | Qt::AlignTop | (word_wrap_ ? Qt::TextWordWrap : 0);
    const QRect room(0, 0, width, std::numeric_limits<int>::max() / 2);
    const QRect used = QFontMetrics(widget_->font()).boundingRect(room, flags, text);
    return {used.width(), used.height()};
  }
  // Through the same formatter, on one line. Qt lets the spaces at a
  // line's end hang past the width, so they need no room.
  int LineWidth(std::string_view utf8, const FontDesign& font) const override {
    std::string_view line = utf8;
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const QRect room(0, 0, std::numeric_limits<int>::max() / 2,
                     std::numeric_limits<int>::max() / 2);
    return QFontMetrics(FontOf(font))
        .boundingRect(room, Qt::AlignLeft | Qt::AlignTop, FromUtf8(line))
        .width();
  }

 protected:
  QtControl(QWidget& form, const ControlDesign& design)
      : widget_(new Widget(&form)), word_wrap_(design.word_wrap) {
    widget_->setObjectName(FromUtf8(design.name));
    widget_->setFont(FontOf(design.font));
    widget_->setText(FromUtf8(design.caption));
    widget_->setGeometry(RectOf(design));
  }

 private:
  QPointer<Widget> widget_;
  bool word_wrap_;
};

class QtLabel final : public QtControl<QLabel> {
 public:
  QtLabel(QWidget& form, const ControlDesign& design) : QtControl(form, design) {
    QLabel& label = *Native();
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(design.word_wrap);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setFocusPolicy(Qt::NoFocus);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Resolve(design.color));
    palette.setColor(QPalette::WindowText, Resolve(design.font.color));
    label.setPalette(palette);
    // Transparent: the form's background shows behind the text.
    label.setAutoFillBackground(!VisualStylesInEffect());
  }
};

class QtButton final : public QtControl<QPushButton> {
 public:
  QtButton(QWidget& form, const ControlDesign& design, std::function<void()> on_click)
      : QtControl(form, design) {
    QPushButton& button = *Native();
    button.setFocusPolicy(design.tab_order >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, Resolve(design.color));
    palette.setColor(QPalette::ButtonText, Resolve(design.font.color));
    button.setPalette(palette);
    // A mouse click and the space bar both end in clicked().
    QObject::connect(&button, &QPushButton::clicked, &button, [run = std::move(on_click)] {
      if (run) run();
    });
  }
};

// --- What screen readers are told ---

// A screen reader passes over the labels' own name changes, since every
// label of a desktop sends them; the form tells it the result instead, and
// it speaks that at once, wherever the focus is.

// Qt from 6.8 on sends an announcement of the form, which Orca 48 speaks as
// it is ("12, 30, Сумма=42"); of a notification (below) it says the role
// word first, as an utterance of its own. Each announcement is spoken,
// the same text twice too. False where Qt has no announcements.
bool SendAnnouncement([[maybe_unused]] QWidget& form, [[maybe_unused]] const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent announcement(&form, text);
  QAccessible::updateAccessibility(&announcement);
  return true;
#else
  return false;
#endif
}

// Before Qt 6.8: a child of the form that is a notification to screen
// readers, of no size, so that it draws nothing and no click lands on it,
// and without focus. A screen reader (Orca, for one) speaks a notification,
// role and name, the moment it becomes showing. Each announcement hides it
// and shows it again, so that the same text twice is spoken twice; it stays
// showing, with the last text, until the next one.
class Announcement final : public QWidget {
 public:
  explicit Announcement(QWidget& form) : QWidget(&form) { setGeometry(0, 0, 0, 0); }

  void Say(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
  }
};

// --- The form ---

// The designed size is the outer one, frame included, but Qt sizes the
// client area. The frame is whatever the window system reports once the
// window is shown (nothing before, nothing without a window manager); the
// form is fitted again when the report changes, so that the outer size comes
// out as designed. The window system reports only the frame it draws now, at
// this screen's pixels per inch, so the frame is taken as scaled with the
// screen: the outer size scales, and the client area is what the frame
// leaves of it. At 96 pixels per inch that is the designed outer size
// exactly; elsewhere it is the 96 pixels per inch client area scaled,
// wherever the frame scales in proportion.
QSize ClientSize(const FormDesign& design, int pixels_per_inch, const QMargins& frame) {
  const int designed = design.pixels_per_inch;
  return {Scale(design.width, pixels_per_inch, designed) - frame.left() - frame.right(),
          Scale(design.height, pixels_per_inch, designed) - frame.top() - frame.bottom()};
}

class QtForm final : public FormPeer, private QObject {
 public:
  QtForm(const FormDesign& design, int pixels_per_inch, const QIcon& icon)
      : design_(design), pixels_per_inch_(pixels_per_inch), window_(std::make_unique<QWidget>()) {
    QWidget& window = *window_;
    window.setObjectName(FromUtf8(design.name));
    window.setWindowTitle(FromUtf8(design.caption));
    window.setWindowIcon(icon);
    if (design.sizeable) {
      window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }
    window.setFont(FontOf(design.font));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Resolve(design.color));
    palette.setColor(QPalette::WindowText, Resolve(design.font.color));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // The position is the frame's, where the window was designed to open on
    // any screen: positions on the screen do not scale.
    window.move(design.left, design.top);
    window.resize(ClientSize(design, pixels_per_inch, frame_));
    if (!design.sizeable) window.setFixedSize(window.size());
    window.installEventFilter(this);
  }

  QWidget* Native() const { return window_.get(); }

  std::unique_ptr<ControlPeer> CreateControl(const ControlDesign& scaled,
                                             std::function<void()> on_click) override {
    switch (scaled.kind) {
      case ControlKind::kLabel:
        return std::make_unique<QtLabel>(*window_, scaled);
      case ControlKind::kButton:
        return std::make_unique<QtButton>(*window_, scaled, std::move(on_click));
      case ControlKind::kXPManifest:
        break;
    }
    throw std::logic_error("no native control for " + std::string(scaled.name));
  }

  void Show() override {
    window_->show();
    FitToFrame();
    window_->activateWindow();
  }

  int PixelsPerInch() const override { return pixels_per_inch_; }
  // Only while a screen reader listens: Qt tells none otherwise, and showing
  // a widget under the pointer's window costs a round trip to the display
  // server. Made at the first announcement, so that until then the form
  // holds only its controls: a hidden child would still be one of its
  // accessible children.
  void Announce(std::string_view utf8) override {
    if (!QAccessible::isActive()) return;
    const QString text = FromUtf8(utf8);
    if (SendAnnouncement(*window_, text)) return;
    if (announcement_.isNull()) announcement_ = new Announcement(*window_);
    announcement_->Say(text);
  }

 private:
  void FitToFrame() {
    const QWindow* handle = window_->windowHandle();
    if (handle == nullptr) return;
    const QMargins frame = handle->frameMargins();
    if (frame == frame_) return;
    frame_ = frame;
    // The refit places the client inside the frame as well as sizing it.
    // Some window managers report the frame, or give focus, before they
    // report where they put the window; until then the client position Qt
    // holds is still the frame position the form asked for, and a resize
    // alone sends that back as the client's (Qt then places the window by
    // its client area: static gravity in WM_NORMAL_HINTS), so the frame
    // would open a title bar too high.
    const QPoint client(design_.left + frame.left(), design_.top + frame.top());
    window_->setGeometry(QRect(client, ClientSize(design_, pixels_per_inch_, frame_)));
    if (!design_.sizeable) window_->setFixedSize(window_->size());
  }

  // The frame is reported once the window manager has taken the window,
  // which shows in the events that follow. Once fitted to a frame the form
  // stops watching: later changes of size are the user's.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::WindowActivate:
        FitToFrame();
        if (!frame_.isNull()) window_->removeEventFilter(this);
        break;
      default:
        break;
    }
    return false;
  }

  const FormDesign& design_;
  int pixels_per_inch_;
  QMargins frame_;
  std::unique_ptr<QWidget> window_;
  QPointer<Announcement> announcement_;
};

// --- The failure box ---

// Keeps a shown message box answerable and in sight, wherever the window
// system puts the keyboard and whatever its frame offers.
//
// A compositor may give the keyboard to the blocked form when it is clicked
// (sway does), and Qt drops every key that reaches a blocked window: the
// keys a message box answers to (Enter, Escape, Space) are the box's
// wherever the keyboard is. Qt's own frame on Wayland draws minimise and
// maximise on every window, whatever its flags, and asks for them through
// the box's window, which is the only place where a minimise shows (Wayland
// never reports it back). A compositor keeps a minimised window out of
// sight until something brings it back, which would leave the form blocked
// with nothing on screen. So the box undoes both: maximised, it is
// restored; minimised, it is shown afresh.
class BoxKeeper final : public QObject {
 public:
  explicit BoxKeeper(QMessageBox& box) : box_(box) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
      auto* shortcut = new QShortcut(QKeySequence(key), &box);
      shortcut->setContext(Qt::ApplicationShortcut);
      connect(shortcut, &QShortcut::activated, this, [this, key] { Deliver(key); });
      shortcuts_.push_back(shortcut);
    }
    // Queued: the state changes in the middle of the frame's own event
    // handling.
    connect(box.windowHandle(), &QWindow::windowStateChanged, this, &BoxKeeper::UndoLater);
    box.installEventFilter(this);
  }
  ~BoxKeeper() override { box_.removeEventFilter(this); }
  BoxKeeper(const BoxKeeper&) = delete;
  BoxKeeper& operator=(const BoxKeeper&) = delete;

 protected:
  // The new state reaches the window and the widget in turn, and not always
  // both: on Wayland a minimise is the window's alone, for a moment (the
  // compositor never tells it back, so the window is soon normal again),
  // and Qt 6.8 passes a window's change on to its widget only after the
  // window has announced it. Either one calls for the undo.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &box_ && event->type() == QEvent::WindowStateChange)
      UndoLater(box_.windowState());
    return false;
  }

 private:
  void UndoLater(Qt::WindowStates state) {
    asked_ |= state;
    QMetaObject::invokeMethod(this, &BoxKeeper::Undo, Qt::QueuedConnection);
  }

  // The key as the box would have had it: to its focused button (the first
  // while none has the focus yet), which passes what it does not take to
  // the box. Meanwhile the shortcuts are off, or they would take the key
  // again.
  void Deliver(Qt::Key key) {
    for (QShortcut* shortcut : shortcuts_) shortcut->setEnabled(false);
    QWidget* focus = box_.focusWidget();
    if (focus == nullptr && !box_.buttons().isEmpty()) focus = box_.buttons().first();
    const QPointer<QWidget> target = focus != nullptr ? focus : &box_;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    if (!target.isNull()) QCoreApplication::sendEvent(target, &release);
    for (QShortcut* shortcut : shortcuts_) shortcut->setEnabled(true);
  }

  // Back to the normal state, and on screen again after a minimise, from
  // the states asked for since the last undo. A widget whose own state is
  // still normal takes no showNormal(), but shows afresh after a hide().
  void Undo() {
    const Qt::WindowStates state = std::exchange(asked_, {}) | box_.windowState();
    if ((state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) return;
    if ((state & Qt::WindowMinimized) != 0) box_.hide();
    box_.showNormal();
  }

  QMessageBox& box_;
  std::vector<QShortcut*> shortcuts_;  // the box's children
  Qt::WindowStates asked_;
};

// Brings the box back over the form when the blocked form has taken the
// focus (a click on it, or under sway also the pointer moving onto it).
// Compositors that keep a child above its parent never let that happen
// (Weston, GNOME, KDE, every X11 window manager tried: the box keeps the
// focus), but sway raises a floating form over its box, which then vanishes
// behind it. Shown afresh, the box is mapped above the form again, with the
// keyboard. Once per activation of the form, after the box has had the
// focus back; and a compositor that hands the focus straight back to the
// form time after time is given up on, so the two cannot take turns for
// ever.
class BoxRaiser final : public QObject {
 public:
  explicit BoxRaiser(QMessageBox& box) : box_(box) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &BoxRaiser::FocusMoved);
  }

 private:
  static constexpr qint64 kStraightBackMilliseconds = 100;
  static constexpr int kMostStraightBack = 3;

  void FocusMoved(QWindow* focus) {
    if (focus == box_.windowHandle()) {
      box_focused_.start();
      return;
    }
    if (focus == nullptr || !box_.isVisible()) return;
    if (shown_afresh_ && !box_focused_.isValid()) return;  // the box not yet back
    const bool straight_back =
        box_focused_.isValid() && box_focused_.elapsed() < kStraightBackMilliseconds;
    straight_back_ = straight_back ? straight_back_ + 1 : 0;
    if (straight_back_ > kMostStraightBack) return;
    // Queued: the focus is still moving.
    QMetaObject::invokeMethod(this, &BoxRaiser::ShowAfresh, Qt::QueuedConnection);
  }

  void ShowAfresh() {
    if (!box_.isVisible() || QGuiApplication::focusWindow() == box_.windowHandle()) return;
    shown_afresh_ = true;
    box_focused_.invalidate();
    box_.hide();
    box_.show();
    box_.activateWindow();
  }

  QMessageBox& box_;
  bool shown_afresh_ = false;
  int straight_back_ = 0;      // activations of the form just after the box's
  QElapsedTimer box_focused_;  // since the box last took the focus
};

// Widens the box, which Qt makes only as wide as its text, so that a frame
// shows its caption whole: Qt's own frame (Weston, GNOME) and openbox cut a
// caption that does not fit between the frame's icon and its buttons (Qt's
// frame centres the caption, so room for both goes on each side). The room
// is reckoned in lines of the caption's font, in which the frame's icon
// and buttons grow with the screen's density as the caption does; the
// caption is measured in bold, as frames commonly draw it.
void WidenForCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont caption_font = box.font();
  caption_font.setBold(true);
  const QFontMetrics metrics(caption_font);
  constexpr int kLinesBesideCaption = 12;
  const QMargins margins = grid->contentsMargins();
  const int width = metrics.horizontalAdvance(box.windowTitle()) +
                    kLinesBesideCaption * metrics.height() - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(),
                0, 1, grid->columnCount());
}

// Shows the box, modal, and returns once it is answered: by its button,
// a key or its frame's close button.
void RunUntilAnswered(QMessageBox& box) {
  QEventLoop answered;
  QObject::connect(&box, &QDialog::finished, &answered, &QEventLoop::quit);
  box.show();
  const ModalDialogHint modal(*box.windowHandle());
  const BoxKeeper keeper(box);
  const BoxRaiser raiser(box);
  answered.exec(QEventLoop::DialogExec);
}

// --- The backend ---

// The application object Qt needs, when nobody has made one yet. The
// arguments must outlive it.
class OwnApplication {
 public:
  OwnApplication() : application_(Prepared(argc_), argv_) {}

 private:
  static int& Prepared(int& argc) {
    PrepareApplication();
    return argc;
  }

  int argc_ = 1;
  char name_[6] = "summa";
  char* argv_[2] = {name_, nullptr};
  QApplication application_;
};

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// The title by the file-name rule, lowered by Unicode's rules, since Linux
// names are UTF-8.
std::string TitleOfExecutable() {
  return summa::ApplicationTitle(
      QCoreApplication::applicationFilePath().toStdString(),
      [](std::string_view utf8) { return FromUtf8(utf8).toLower().toStdString(); });
}

// Screen readers meet the form as a window named by its caption, as they
// meet any application's main window; a plain top-level QWidget would read
// as a "filler" of no role. Only exact QWidgets that are windows are the
// forms: every other widget has its own class and keeps Qt's interface.
QAccessibleInterface* FormAccessible(const QString& /*class_name*/, QObject* object) {
  if (object == nullptr || object->metaObject() != &QWidget::staticMetaObject) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

// Its announcements as notifications (see Announcement).
QAccessibleInterface* AnnouncementAccessible(const QString& /*class_name*/, QObject* object) {
  auto* announcement = dynamic_cast<Announcement*>(object);
  return announcement == nullptr ? nullptr
                                 : new QAccessibleWidget(announcement, QAccessible::Notification);
}

class QtBackend final : public Backend {
 public:
  explicit QtBackend(BackendOptions options)
      : options_(options),
        own_application_(QCoreApplication::instance() == nullptr
                             ? std::make_unique<OwnApplication>()
                             : nullptr) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
      throw std::logic_error("the running Qt application has no widgets");
    title_ = TitleOfExecutable();
    // The title goes to the window's class, by which taskbars name and group
    // it. As display name Qt would append it to every caption ("Form1 —
    // summa"), and the caption must read "Form1".
    QCoreApplication::setApplicationName(QString::fromStdString(title_));
    icon_ = LoadIcon();
    QApplication::setWindowIcon(icon_);
    QAccessible::installFactory(FormAccessible);
    QAccessible::installFactory(AnnouncementAccessible);
  }
  ~QtBackend() override {
    QAccessible::removeFactory(AnnouncementAccessible);
    QAccessible::removeFactory(FormAccessible);
  }
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  std::string ApplicationTitle() const override { return title_; }

  // The font DPI set for the screen (Xft.dpi on X11, as desktops set it);
  // Qt's own scaling is off (PrepareApplication), so this is the scale.
  int ScreenPixelsPerInch() const override {
    if (options_.pixels_per_inch > 0) return options_.pixels_per_inch;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 96 : static_cast<int>(std::lround(screen->logicalDotsPerInch()));
  }

  // The density is the one given: Qt tells of no change of a screen's font
  // DPI while the program runs.
  std::unique_ptr<FormPeer> CreateForm(const FormDesign& design, int pixels_per_inch,
                                       std::string_view /*application_title*/,
                                       DensityChanged /*on_density_changed*/) override {
    auto form = std::make_unique<QtForm>(design, pixels_per_inch, icon_);
    if (main_window_.isNull()) main_window_ = form->Native();
    return form;
  }

  void RunMessageLoop(FormPeer& /*main_form*/) override {
    // Closing the main form, the last window, ends the loop.
    QApplication::exec();
  }

  // Qt's Wayland platform can hang for good while it is torn down: the
  // display's destructor waits for its event thread, which may be waiting
  // in turn for the main thread to read (the window gone, the process never
  // ending). Only the application object made here is torn down with the
  // backend.
  bool TeardownMayHang() const override {
    return own_application_ != nullptr &&
           QGuiApplication::platformName() == QLatin1String("wayland");
  }

  void CancelMouseCapture() override {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  }

  // Application-modal: no other window takes input while the box is open.
  // A dialog of the form's: the window system keeps it above the form
  // (WM_TRANSIENT_FOR on X11, the toplevel's parent on Wayland). Qt's flags
  // for a message box ask for a title and a close button only.
  // The text is plain static text: a text the mouse may select makes Qt's
  // label take focus on a click, and a screen reader then takes it for a
  // control to be reached on its own and leaves it out when it reads the
  // box (Orca from version 50 does), so that the user never hears why the
  // press failed.
  void ShowErrorBox(std::string_view text, std::string_view caption) override {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Critical, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok,
                    main_window_);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    box.setWindowModality(Qt::ApplicationModal);
    WidenForCaption(box);
    RunUntilAnswered(box);
    if (!main_window_.isNull()) main_window_->activateWindow();
    if (!focus.isNull()) focus->setFocus(Qt::OtherFocusReason);
  }

 private:
  BackendOptions options_;
  std::unique_ptr<OwnApplication> own_application_;
  std::string title_;
  QIcon icon_;
  QPointer<QWidget> main_window_;
};

}  // namespace

void PrepareApplication() {
  if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

std::unique_ptr<Backend> CreateBackend(BackendOptions options) {
  return std::make_unique<QtBackend>(options);
}

QWidget* NativeWidget(const FormPeer& form) { return dynamic_cast<const QtForm&>(form).Native(); }

QWidget* NativeWidget(const ControlPeer& control) {
  if (const auto* label = dynamic_cast<const QtLabel*>(&control)) return label->Native();
  return dynamic_cast<const QtButton&>(control).Native();
}

bool VisualStylesInEffect() {
  return QApplication::style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

}  // namespace qt

std::unique_ptr<Backend> CreatePlatformBackend() {
  // Qt would abort without a display; say why instead.
  if (QCoreApplication::instance() == nullptr && !qt::DisplayAvailable()) {
    std::fputs(
        "summa: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
        "Run it in a graphical session, or under a virtual X server (xvfb-run).\n",
        stderr);
    std::exit(EXIT_FAILURE);
  }
  return qt::CreateBackend({});
}

}  // namespace forms
