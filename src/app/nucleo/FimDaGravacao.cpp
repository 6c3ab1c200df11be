#include "app/nucleo/FimDaGravacao.h"

#include "app/dados/CausaDoMotor.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/FimSemMemoria.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/Mensagens.h"

namespace {

QString comMaiuscula(QString t) {
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return t;
}

// "Quando a geração da folha terminar, " / "Em instantes, " before what to do again.
QString depoisDoConflito(const bd::ErroBanco& e, const QString& refazer) {
  const std::optional<Trabalho> t = TrabalhoDoOcupante(e);
  if (refazer.isEmpty()) {
    if (t) return QStringLiteral("Tente novamente quando %1 terminar.").arg(NomeDoTrabalho(*t));
    return e.ocupante().ativo ? QStringLiteral("Tente novamente em instantes.")
                              : QStringLiteral("Tente novamente.");
  }
  if (t) return QStringLiteral("Quando %1 terminar, %2.").arg(NomeDoTrabalho(*t), refazer);
  return e.ocupante().ativo ? QStringLiteral("Em instantes, %1.").arg(refazer)
                            : comMaiuscula(refazer) + u'.';
}

}  // namespace

CausaDaFalha CausaDe(const std::exception& erro) {
  if (const auto* b = dynamic_cast<const bd::ErroBanco*>(&erro)) {
    if (b->conexaoPerdida()) return CausaDaFalha::ConexaoPerdida;
    if (b->conflito()) return CausaDaFalha::Conflito;
    if (b->causaDaMaquina()) return CausaDaFalha::Maquina;
    if (b->recusaDoBanco()) return CausaDaFalha::RecusaDoBanco;
    // No codes: the data layer's own words (a character the database cannot hold, no
    // connection).
    return CausaDaFalha::RecusaDoSistema;
  }
  if (dynamic_cast<const ErroFolha*>(&erro)) return CausaDaFalha::RecusaDoSistema;
  if (memoria::FaltaDeMemoria(erro)) return CausaDaFalha::Maquina;
  return CausaDaFalha::Falha;
}

std::optional<bd::FalhaDaMaquina> FalhaDaMaquinaDe(const std::exception& erro) {
  if (const auto* b = dynamic_cast<const bd::ErroBanco*>(&erro)) return b->causaDaMaquina();
  if (memoria::FaltaDeMemoria(erro)) return bd::FalhaDaMaquina{bd::CausaDaMaquina::SemMemoria, {}};
  return std::nullopt;
}

QString TextoDaCausa(const std::exception& erro) {
  const auto* b = dynamic_cast<const bd::ErroBanco*>(&erro);
  switch (CausaDe(erro)) {
    case CausaDaFalha::ConexaoPerdida:
      return bd::TextoDaConexaoPerdida();
    case CausaDaFalha::Conflito: {
      const std::optional<Trabalho> t = TrabalhoDoOcupante(*b);
      if (t || b->ocupante().ativo)
        return QStringLiteral("um dos registros está sendo gravado %1").arg(QuemSegura(t));
      return bd::TextoGravadoAoMesmoTempo();
    }
    case CausaDaFalha::Maquina:
      return bd::TextoDaFalha(*FalhaDaMaquinaDe(erro));
    case CausaDaFalha::RecusaDoBanco: {
      // What it refused; else what its codes mean (a file that is no database), by the one
      // judge.
      const QString motivo = bd::MotivoDaRecusaDoBanco(*b);
      return motivo.isEmpty() ? bd::CausaDoMotor(*b)
                              : QStringLiteral("o banco de dados recusou a gravação: ") + motivo;
    }
    case CausaDaFalha::RecusaDoSistema:
    case CausaDaFalha::Falha:
      break;
  }
  return TextoDoErro(erro);
}

QString FimDaGravacao::mensagem(const std::exception& erro) const {
  const CausaDaFalha causa = CausaDe(erro);
  QString feito = gravado.trimmed();
  if (!naoGravado.trimmed().isEmpty())
    feito += (feito.isEmpty() ? QString() : QStringLiteral(" ")) + naoGravado.trimmed();
  const auto comFeito = [&](QString t) {
    if (!feito.isEmpty()) t += QStringLiteral("\n\n") + feito;
    return t;
  };
  switch (causa) {
    case CausaDaFalha::RecusaDoSistema:
      // A refusal the clerk can act on is a whole message already: the step it refused wrote
      // nothing.
      if (EhRecusa(erro)) {
        const QString texto = TextoDoErro(erro);
        return gravado.trimmed().isEmpty() ? texto
                                           : texto + QStringLiteral("\n\n") + gravado.trimmed();
      }
      [[fallthrough]];
    case CausaDaFalha::Falha:
      // The system's own words, whole, after what was and was not written.
      return comFeito(QStringLiteral("Atenção, %1 não terminou.").arg(trabalho)) +
             QStringLiteral("\n\n") + TextoDoErro(erro);
    case CausaDaFalha::ConexaoPerdida:
      return comFeito(QStringLiteral("Atenção, %1 não terminou: %2.")
                          .arg(trabalho, TextoDaCausa(erro))) +
             QStringLiteral("\n\n") +
             (refazer.isEmpty() ? depoisDaConexaoPerdida + u'.'
                                : depoisDaConexaoPerdida + QStringLiteral(" e ") + refazer + u'.');
    case CausaDaFalha::Conflito:
      return comFeito(QStringLiteral("Atenção, %1 não terminou: %2.")
                          .arg(trabalho, TextoDaCausa(erro))) +
             QStringLiteral("\n\n") +
             depoisDoConflito(dynamic_cast<const bd::ErroBanco&>(erro), refazer);
    case CausaDaFalha::Maquina: {
      // What to do about the machine first, then the work again.
      QString fazer = bd::OQueFazer(*FalhaDaMaquinaDe(erro));
      if (!refazer.isEmpty()) fazer += QStringLiteral(" Depois, ") + refazer + u'.';
      return comFeito(QStringLiteral("Atenção, %1 não terminou: %2.")
                          .arg(trabalho, TextoDaCausa(erro))) +
             QStringLiteral("\n\n") + fazer;
    }
    case CausaDaFalha::RecusaDoBanco:
      return comFeito(QStringLiteral("Atenção, %1 não terminou: %2.")
                          .arg(trabalho, TextoDaCausa(erro))) +
             QStringLiteral("\n\nO texto do banco de dados está no registro do sistema.");
  }
  return TextoDoErro(erro);
}

void MostraFimDaGravacao(const FimDaGravacao& fim, const std::exception& erro) {
  const QString texto = fim.mensagem(erro);
  switch (CausaDe(erro)) {
    case CausaDaFalha::ConexaoPerdida:
    case CausaDaFalha::Conflito:
    case CausaDaFalha::Maquina:
      Atencao(texto);
      return;
    case CausaDaFalha::RecusaDoSistema:
      if (EhRecusa(erro)) {
        Atencao(texto);
        return;
      }
      break;
    case CausaDaFalha::RecusaDoBanco:
    case CausaDaFalha::Falha:
      break;
  }
  Erro(texto);
}

bool ExecutaGravacao(const QLoggingCategory& (*categoria)(), const QString& contexto,
                     const FimDaGravacao& fim, const std::function<void()>& corpo) {
  try {
    corpo();
    return true;
  } catch (const std::exception& e) {
    RegistraFalha(categoria, contexto, e);
    MostraFimDaGravacao(fim, e);
    return false;
  }
}
