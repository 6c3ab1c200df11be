#include "app/janelas/uCampoSenha.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class EstiloSenha : public QProxyStyle {
 public:
  int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* w,
                QStyleHintReturn* retorno) const override {
    if (dica == SH_LineEdit_PasswordCharacter) return '@';
    return QProxyStyle::styleHint(dica, opcao, w, retorno);
  }
};

}  // namespace

void MostraSenhaComArroba(QLineEdit* campo) {
  campo->setEchoMode(QLineEdit::Password);
  // The style goes with the edit.
  auto* estilo = new EstiloSenha;
  estilo->setParent(campo);
  campo->setStyle(estilo);
}
