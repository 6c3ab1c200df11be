#include "app/nucleo/FimDaGravacao.h"

#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/FimSemMemoria.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/Mensagens.h"

namespace {

constexpr qint64 kReferenciasPresentes = 335544839;  // isc_foreign_key_references_present
constexpr qint64 kLimitesDoTexto = 335545033;        // isc_trunc_limits
constexpr qint64 kColunaDesconhecida = 335544578;    // isc_dsql_field_err

// The engine names a column "TABELA"."COLUNA" or TABELA.COLUNA; the clerk reads it plain.
QString semAspas(QString nome) {
  return nome.remove(u'"').trimmed();
}

QString argumento(const bd::ErroBanco& e, qsizetype i) {
  return semAspas(e.argumentos().value(i));
}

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

QString MotivoDaRecusaDoBanco(const bd::ErroBanco& e) {
  using B = bd::ErroBanco;
  // The engine's arguments come in the order of its codes: a key's constraint, its table and
  // the key's value; a column and its value; an exception's number, name and text.
  const QStringList& a = e.argumentos();
  const auto valorDaChave = [&](qsizetype i) {
    const QString v = semAspas(a.value(i));
    return v.isEmpty()
               ? QString()
               : QStringLiteral(" (") +
                     v.mid(v.startsWith(u'(') ? 1 : 0).chopped(v.endsWith(u')') ? 1 : 0) + u')';
  };
  if (e.chaveRepetida()) {
    const QString tabela = argumento(e, 1);
    if (tabela.isEmpty()) return QStringLiteral("já existe um registro com a mesma chave");
    return QStringLiteral("já existe um registro com a mesma chave em %1%2")
        .arg(tabela, valorDaChave(2));
  }
  if (e.tem(B::kChaveEstrangeira)) {
    const QString tabela = argumento(e, 1);
    // The engine says which side: the row referred to is missing, or rows still refer to it.
    if (e.tem(kReferenciasPresentes))
      return QStringLiteral("outros registros ainda usam este (em %1%2)")
          .arg(tabela, valorDaChave(2).replace(QStringLiteral(" ("), QStringLiteral(", ")));
    return QStringLiteral("o registro a que ele se refere não existe%1").arg(valorDaChave(2));
  }
  if (e.tem(B::kTextoTruncado)) {
    if (e.tem(kLimitesDoTexto) && a.size() >= 2)
      return QStringLiteral(
                 "um texto é maior do que a coluna aceita (cabem %1 caracteres, o texto tem %2)")
          .arg(a[a.size() - 2], a[a.size() - 1]);
    return QStringLiteral("um texto é maior do que a coluna aceita");
  }
  if (e.tem(B::kForaDaFaixa)) return QStringLiteral("um número é maior do que a coluna aceita");
  if (e.tem(B::kValorInvalido)) {
    const QString coluna = argumento(e, 0);
    if (a.value(1).contains(QStringLiteral("*** null ***")))
      return QStringLiteral("a coluna %1 não pode ficar vazia").arg(coluna);
    return QStringLiteral("o valor \"%1\" não é aceito na coluna %2").arg(a.value(1), coluna);
  }
  if (e.tem(B::kRestricaoVerificacao))
    return QStringLiteral("um valor não passa na regra %1 da tabela %2")
        .arg(argumento(e, 0), argumento(e, 1));
  if (e.tem(B::kExcecao)) {
    // A trigger's own refusal: its text is the database's rule, written for the clerk.
    const QString texto = a.size() >= 3 ? a[2].trimmed() : QString();
    return texto.isEmpty()
               ? QStringLiteral("uma regra do banco de dados não aceitou a gravação")
               : QStringLiteral("uma regra do banco de dados não aceitou a gravação (\"%1\")")
                     .arg(texto);
  }
  if (e.tem(B::kBancoSomenteLeitura))
    return QStringLiteral("o banco de dados está só para leitura");
  if (e.tem(B::kSemPermissao))
    return QStringLiteral("o usuário do banco de dados não tem permissão para isso");
  if (e.tem(B::kObjetoDesconhecido) || e.tem(kColunaDesconhecida)) {
    // After the SQL error code, the name the statement used.
    QString nome;
    for (const QString& x : a) {
      bool numero = false;
      x.toLongLong(&numero);
      if (!numero) {
        nome = semAspas(x);
        break;
      }
    }
    const QString oQue =
        e.tem(kColunaDesconhecida) ? QStringLiteral("a coluna") : QStringLiteral("a tabela");
    return QStringLiteral(
               "falta no banco de dados %1 que o comando usa (execute \"Atualizar Banco de "
               "Dados\")")
        .arg(nome.isEmpty() ? oQue : oQue + u' ' + nome + u',');
  }
  return {};
}

QString TextoConexaoPerdida() {
  return QStringLiteral(
      "a conexão com o banco de dados foi perdida (o servidor do banco de dados a encerrou ou "
      "parou, ou a rede falhou)");
}

QString TextoDaCausa(const std::exception& erro) {
  const auto* b = dynamic_cast<const bd::ErroBanco*>(&erro);
  switch (CausaDe(erro)) {
    case CausaDaFalha::ConexaoPerdida:
      return TextoConexaoPerdida();
    case CausaDaFalha::Conflito: {
      const std::optional<Trabalho> t = TrabalhoDoOcupante(*b);
      if (t || b->ocupante().ativo)
        return QStringLiteral("um dos registros está sendo gravado %1").arg(QuemSegura(t));
      return QStringLiteral(
          "um dos registros foi gravado em outra estação de trabalho ao mesmo tempo que aqui");
    }
    case CausaDaFalha::Maquina:
      return bd::TextoDaFalha(*FalhaDaMaquinaDe(erro));
    case CausaDaFalha::RecusaDoBanco: {
      const QString motivo = MotivoDaRecusaDoBanco(*b);
      return motivo.isEmpty() ? QStringLiteral("o banco de dados recusou a gravação")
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
