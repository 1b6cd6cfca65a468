// The main window's design.
#include "form_design.h"

namespace forms {

namespace {

constexpr FontDesign kNumberFont = {"MS Sans Serif",      -32, true, true, clWindowText,
                                    FontCharset::kDefault};
constexpr FontDesign kDescriptionFont = {"Garamond", -48,     true,
                                         true,       clOlive, FontCharset::kRussian};
constexpr FontDesign kButtonFont = {"MS Sans Serif", -32,          false,
                                    false,           clWindowText, FontCharset::kDefault};
constexpr FontDesign kFormFont = {"MS Sans Serif", -11,          false,
                                  false,           clWindowText, FontCharset::kDefault};
constexpr FontDesign kNoFont = {"", 0, false, false, clWindowText, FontCharset::kDefault};

}  // namespace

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
