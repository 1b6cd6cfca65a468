// The main window's behaviour: a press runs the sum action on its labels.
#include "Unit1.h"

#include "sum_action.h"

TForm1* Form1 = nullptr;

namespace {

// The sum action's display: the window's three result labels.
class LabelDisplay final : public summa::SumDisplay {
 public:
  LabelDisplay(TForm1& form) : form_(form) {}
  void ShowFirstNumber(std::string_view text) override { form_.Label1->SetCaption(text); }
  void ShowSecondNumber(std::string_view text) override { form_.Label2->SetCaption(text); }
  void ShowSum(std::string_view text) override { form_.Label4->SetCaption(text); }

 private:
  TForm1& form_;
};

}  // namespace

TForm1::TForm1(forms::TComponent* owner)
    : TForm(owner, forms::TFORM1),
      Button1(Field<forms::TButton>("Button1")),
      Label1(Field<forms::TLabel>("Label1")),
      Label2(Field<forms::TLabel>("Label2")),
      Label3(Field<forms::TLabel>("Label3")),
      XPManifest1(Field<forms::TXPManifest>("XPManifest1")),
      Label4(Field<forms::TLabel>("Label4")) {
  Publish("Button1Click", [this](forms::TObject* sender) { Button1Click(sender); });
}

void TForm1::Button1Click(forms::TObject* /*sender*/) {
  LabelDisplay display(*this);
  summa::RunSumAction(display);
}
