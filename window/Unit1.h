// The main window: a description, one button that runs the sum action, and
// three labels that show its numbers and sum.
#pragma once

#include "forms.h"

class TForm1 : public forms::TForm {
 public:
  explicit TForm1(forms::TComponent* owner);

  forms::TButton* Button1;
  forms::TLabel* Label1;
  forms::TLabel* Label2;
  forms::TLabel* Label3;
  forms::TXPManifest* XPManifest1;
  forms::TLabel* Label4;

  void Button1Click(forms::TObject* sender);
};

extern TForm1* Form1;
