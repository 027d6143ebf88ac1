#pragma once

class ButtonAnims;

// A page of a front-end screen sits on a canvas of its own, which is on only while the page is
// in use: a hidden page takes no taps.
class ScreenPage {
 public:
  static void SetCanvas(ButtonAnims* page, bool enabled);
  // Canvas on, then the page plays forwards.
  static void Show(ButtonAnims* page);
};
