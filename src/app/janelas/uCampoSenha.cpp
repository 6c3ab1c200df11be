#include "app/janelas/uCampoSenha.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class EstiloSenha : public QProxyStyle {
 public:
  explicit EstiloSenha(char mascara) : mascara_(mascara) {}
  int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* w,
                QStyleHintReturn* retorno) const override {
    if (dica == SH_LineEdit_PasswordCharacter) return mascara_;
    return QProxyStyle::styleHint(dica, opcao, w, retorno);
  }

 private:
  char mascara_;
};

}  // namespace

void MostraSenhaComArroba(QLineEdit* campo) {
  MostraSenhaCom(campo, '@');
}

void MostraSenhaCom(QLineEdit* campo, char mascara) {
  campo->setEchoMode(QLineEdit::Password);
  // The style goes with the edit.
  auto* estilo = new EstiloSenha(mascara);
  estilo->setParent(campo);
  campo->setStyle(estilo);
}
