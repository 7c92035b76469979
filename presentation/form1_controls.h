// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "calc/number_text.h"

namespace stagecalc {

enum class ControlKind { Label, TextField, PushButton };

// One control of Form1. Places are in twips from the client area's top-left
// corner; the window converts them at 15 twips per logical pixel.
struct ControlDescription {
  std::string_view name;  // the widget's objectName
  ControlKind kind;
  std::string_view text;  // caption or initial text
  int left, top, width, height;
  int tabOrder;  // place in the focus cycle; labels never take the focus
};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidthTwips = 9345;
inline constexpr int kClientHeightTwips = 4845;

// By screen row: αd αf Nmin / αw xd N / xw xf / R/Rmin Rmin N进料 / the button.
inline constexpr std::array<ControlDescription, 23> kForm1Controls{{
    // clang-format off
    {"Label1",   ControlKind::Label,      "αd",     120,  0,    495,  495, 22},
    {"Text1",    ControlKind::TextField,  "2.46",   840,  0,    1215, 495, 11},
    {"Label10",  ControlKind::Label,      "αf",     2640, 0,    615,  495, 13},
    {"Text11",   ControlKind::TextField,  "",       4320, 0,    1335, 495, 0},
    {"Label7",   ControlKind::Label,      "Nmin",   6000, 0,    1095, 615, 16},
    {"Text7",    ControlKind::TextField,  "",       7320, 0,    1455, 495, 4},
    {"Label11",  ControlKind::Label,      "αw",     120,  840,  615,  495, 12},
    {"Text10",   ControlKind::TextField,  "",       840,  840,  1215, 375, 1},
    {"Label2",   ControlKind::Label,      "xd",     2760, 840,  375,  495, 21},
    {"Text2",    ControlKind::TextField,  "0.975",  4320, 720,  1335, 495, 10},
    {"Label8",   ControlKind::Label,      "N",      6000, 720,  1095, 615, 15},
    {"Text8",    ControlKind::TextField,  "",       7320, 720,  1455, 495, 3},
    {"Label3",   ControlKind::Label,      "xw",     120,  1680, 495,  375, 20},
    {"Text3",    ControlKind::TextField,  "0.0235", 840,  1560, 1215, 495, 9},
    {"Label4",   ControlKind::Label,      "xf",     2760, 1680, 495,  495, 19},
    {"Text4",    ControlKind::TextField,  "0.44",   4320, 1560, 1335, 495, 8},
    {"Label5",   ControlKind::Label,      "R/Rmin", 120,  3240, 495,  375, 18},
    {"Text5",    ControlKind::TextField,  "1.66",   840,  3120, 1335, 495, 7},
    {"Label6",   ControlKind::Label,      "Rmin",   2760, 3120, 375,  375, 17},
    {"Text6",    ControlKind::TextField,  "2.11",   4320, 3000, 1335, 495, 6},
    {"Label9",   ControlKind::Label,      "N进料",  6000, 3000, 855,  615, 14},
    {"Text9",    ControlKind::TextField,  "",       7320, 3000, 1455, 495, 2},
    {"Command1", ControlKind::PushButton, "计算",   0,    4080, 1455, 495, 5},
    // clang-format on
}};

// The design's feed condition and the command that makes Rmin follow it: in the
// window's free space right of xf, after the 23 in the tab chain. Places in
// pixels. Captions use only glyphs the captions already have ("进料" of "N进料").
struct FeedControl {
  std::string_view name;
  ControlKind kind;
  std::string_view text;
  std::string_view accessibleName;
  std::string_view tooltip;
  int left, top, width, height;
};
inline constexpr std::array<FeedControl, 3> kFeedControls{{
    {"FeedConditionLabel", ControlKind::Label, "进料 q", "", "", 400, 104, 84, 33},
    {"FeedConditionField", ControlKind::TextField, "", "q",
     "进料热状态 q，进料中液体所占的分率：1 饱和液体，0 饱和蒸汽，>1 过冷，<0 过热。"
     "留空则由 Rmin 推得。\n(The feed condition q, the liquid fraction of the feed: 1 saturated "
     "liquid, 0 saturated vapour, > 1 subcooled, < 0 superheated. Empty: implied by Rmin.)",
     488, 104, 97, 33},
    {"MinimumFromFeed", ControlKind::PushButton, "Rmin ← q", "由 q 求 Rmin (Rmin from q)",
     "由 q 求 Rmin：把此 q 的最小回流比（夹紧点）写入 Rmin，并重新计算；在 Rmin 栏按 Ctrl+Z "
     "撤销。\n(Rmin from q: writes the minimum reflux at this q (the pinch) into Rmin and "
     "calculates again; Ctrl+Z in Rmin undoes it.)",
     400, 146, 148, 30},
}};

// What an empty input field shows in grey, its number in the locale's notation;
// the field's text stays empty.
inline std::string EmptyFieldExample(const NumberConventions& conventions) {
  return "例 " + LocalizeNumberText("2.46", conventions) + " (e.g.)";
}

// Every place is a whole number of pixels, so nothing is rounded.
static_assert(std::ranges::all_of(kForm1Controls, [](const ControlDescription& c) {
  return c.left % kTwipsPerPixel == 0 && c.top % kTwipsPerPixel == 0 &&
         c.width % kTwipsPerPixel == 0 && c.height % kTwipsPerPixel == 0;
}));
static_assert(kClientWidthTwips % kTwipsPerPixel == 0 && kClientHeightTwips % kTwipsPerPixel == 0);

}  // namespace stagecalc
