// The main window's design.
#include "form_design.h"

namespace forms {

namespace {

// Both designed families are of variable pitch: "MS Sans Serif" a face
// without serifs, "Garamond" one with them.
constexpr FontDesign kNumberFont = {.family = "MS Sans Serif",
                                    .height = -32,
                                    .bold = true,
                                    .italic = true,
                                    .color = clWindowText,
                                    .charset = FontCharset::kDefault,
                                    .pitch = FontPitch::kVariable,
                                    .kind = FontKind::kSwiss};
// Scale rounds halves away from zero and keeps the sign, so the height stays a character height at
// any density: at 144 pixels per inch, (-48 * 144 - 48) / 96 gives -72. The Russian character set
// goes with the Cyrillic caption of Label3, which uses this font.
constexpr FontDesign kDescriptionFont = {.family = "Garamond",
                                         .height = -48,
                                         .bold = true,
                                         .italic = true,
                                         .color = clOlive,
                                         .charset = FontCharset::kRussian,
                                         .pitch = FontPitch::kVariable,
                                         .kind = FontKind::kRoman};
// Differs from kNumberFont only in being neither bold nor italic.
constexpr FontDesign kButtonFont = {.family = "MS Sans Serif",
                                    .height = -32,
                                    .bold = false,
                                    .italic = false,
                                    .color = clWindowText,
                                    .charset = FontCharset::kDefault,
                                    .pitch = FontPitch::kVariable,
                                    .kind = FontKind::kSwiss};
// The form's own font. Controls don't inherit it: each entry below names its font in full, and
// ScaledControl scales only that one, so a change here leaves their text as it is.
constexpr FontDesign kFormFont = {.family = "MS Sans Serif",
                                  .height = -11,
                                  .bold = false,
                                  .italic = false,
                                  .color = clWindowText,
                                  .charset = FontCharset::kDefault,
                                  .pitch = FontPitch::kVariable,
                                  .kind = FontKind::kSwiss};
// Fills the font field of an entry that draws no text. CreateComponents makes a TXPManifest from
// the name alone, so these values are never scaled or measured.
constexpr FontDesign kNoFont = {.family = "",
                                .height = 0,
                                .bold = false,
                                .italic = false,
                                .color = clWindowText,
                                .charset = FontCharset::kDefault,
                                .pitch = FontPitch::kDefault,
                                .kind = FontKind::kDontCare};

}  // namespace

// The order of the controls is behaviour, not just layout: they are created in it, and captions
// written by one event are announced in it. The 96 is the divisor for every scaled position, size
// and font height, so it must be nonzero and change only together with them: a left of 416 becomes
// 624 at 144 pixels per inch. For the auto-sized labels, width is where wrapping starts from and
// the measured text replaces the size. Publish compares on_click with the method name exactly;
// without a match, a click does nothing. The vector is filled during startup, so other files'
// global initializers can't rely on it.
const FormDesign TFORM1 = {
    .name = "Form1",
    .class_name = "TForm1",
    .caption = "Form1",
    .left = 192,
    .top = 113,
    .width = 870,
    .height = 640,
    .color = clMoneyGreen,
    .font = kFormFont,
    .pixels_per_inch = 96,
    .text_height = 13,
    .sizeable = true,
    .controls =
        {
            {"Label1", ControlKind::kLabel, 416, 432, 119, 37, "Label1", clYellow, kNumberFont,
             true, true, -1, ""},
            {"Label2", ControlKind::kLabel, 416, 504, 121, 37, "Label2", clYellow, kNumberFont,
             true, true, -1, ""},
            {"Label3", ControlKind::kLabel, 256, 48, 724, 216,
             "Программа, которая  складывает числа из текстового файла и записывает результат "
             "в другой текстовый файл",
             clWhite, kDescriptionFont, true, true, -1, ""},
            {"Label4", ControlKind::kLabel, 776, 464, 121, 37, "Label4", clYellow, kNumberFont,
             true, true, -1, ""},
            {"Button1", ControlKind::kButton, 264, 312, 665, 81, "Внимание! Нахожу сумму чисел ",
             clBtnFace, kButtonFont, false, false, 0, "Button1Click"},
            {"XPManifest1", ControlKind::kXPManifest, 0, 0, 0, 0, "", clBtnFace, kNoFont, false,
             false, -1, ""},
        },
};

}  // namespace forms
