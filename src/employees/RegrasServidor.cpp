/*
 * Decides from plain values whether a save or a deletion may go on: a check returns a text when it
 * objects and nullopt to let the step pass. DadosParaSalvar::De copies the fields out of the
 * records, and the save checks read only that copy. A calculation runs between the two save
 * refusals, so the caller takes a fresh copy for the second one.
 */
#include "employees/RegrasServidor.h"

#include "app/esquema/RegimePrevidencia.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "registers/ConjuntoCadastro.h"

namespace srv {

// A null QDate is invalid too, so an empty date stops here and the comparison below only meets
// real dates. Equal dates are refused: 10 March to 10 March fails, 10 to 11 March passes.
std::optional<QString> RecusaDoPeriodo(const QDate& afastamento, const QDate& retorno) {
  if (!afastamento.isValid())
    return QStringLiteral("Atenção, necessário informar data de Afastamento");
  if (!retorno.isValid()) return QStringLiteral("Atenção, necessário informar data de Retorno");
  if (afastamento >= retorno)
    return QStringLiteral(
        "Atenção, necessário informar data de Retorno maior que data de afastamento");
  return std::nullopt;
}

DadosParaSalvar DadosParaSalvar::De(const cad::Conjunto& s, const cad::Conjunto* m) {
  DadosParaSalvar d;
  d.contaSemOperacao = s.texto(QStringLiteral("BANCO_OPERACAO_SEM"));
  d.operacao = s.texto(QStringLiteral("BANCO_OPERACAO"));
  // Without a month record the three fields stay empty, and RecusaAntesDoCalculo then refuses the
  // save for want of a functional situation.
  if (m) {
    d.situacaoFuncional = m->texto(QStringLiteral("SITUACAOFUNCIONAL"));
    d.descontaInss = m->texto(QStringLiteral("DESCONTA_INSS"));
    d.descontaRpps = m->texto(QStringLiteral("DESCONTA_RPPS"));
  }
  d.sefip = s.texto(QStringLiteral("SEFIP"));
  d.pisPasep = s.texto(QStringLiteral("PISPASEP"));
  const bd::Valor admissao = s.valor(QStringLiteral("D_ADMISSAO"));
  // A null admission leaves the QDate null, which is what RecusaDepoisDoCalculo tests.
  if (!admissao.nulo()) d.admissao = admissao.data();
  return d;
}

std::optional<QString> AvisoRegimeProprioNaSefip(const DadosParaSalvar& d) {
  if (d.sefip.trimmed() != u"S" || !previdencia::SoRegimeProprio(d.descontaInss, d.descontaRpps))
    return std::nullopt;
  return QStringLiteral("Atenção, este servidor ") + previdencia::kMotivoRegimeProprio +
         QStringLiteral(
             ". Se é do regime próprio, desmarque SEFIP na aba \"SEFIP / SICAP / "
             "DIRF / RAIS\"; o cadastro é gravado como está.");
}

std::optional<Recusa> RecusaAntesDoCalculo(const DadosParaSalvar& d) {
  // The operation must be exactly "000" here; an empty one is refused as well.
  if (d.contaSemOperacao == u"S" && d.operacao != u"000")
    return Recusa{QStringLiteral("Atenção, conta corrente do tipo NSGD(conta caixa operação com 4 "
                                 "dígitos), obrigatório informar em operação 000"),
                  {}};
  if (d.situacaoFuncional.trimmed().isEmpty())
    return Recusa{QStringLiteral("Atenção, informe Situação Funcional do Servidor!\n Trabalhando / "
                                 "Aposentado / Pensionista / Demitido"),
                  {}};
  return std::nullopt;
}

std::optional<Recusa> RecusaDepoisDoCalculo(const DadosParaSalvar& d) {
  // Tests what SomenteNumeros leaves, so a text it reduces to nothing is refused like an empty
  // one.
  if (SomenteNumeros(d.pisPasep).isEmpty())
    return Recusa{QStringLiteral("Atenção, informe PISPASEP!"), QStringLiteral("C3J")};
  if (d.admissao.isNull())
    return Recusa{QStringLiteral("Atenção, informe Dt. Admissão!"), QStringLiteral("C100J")};
  return std::nullopt;
}

std::optional<QString> RecusaDaExclusao(int periodos) {
  if (periodos == 0) return std::nullopt;
  // With 1 the text reads "1 outra competência", with 3 "3 outras competências".
  return QStringLiteral(
             "Atenção, exclusão cancelada! Este servidor tem folha de pagamento em %1 %2, que a "
             "DIRF, a RAIS e a SEFIP dos anos anteriores usam.")
      .arg(periodos)
      .arg(periodos == 1 ? QStringLiteral("outra competência")
                         : QStringLiteral("outras competências"));
}

QString CpfDoOutroVinculo(const QString& cpf, bool mesmoCpf) {
  return mesmoCpf ? cpf
                  : arquivos::VazioGuardado(QStringLiteral("SERVIDORES"), QStringLiteral("CPF"));
}

}  // namespace srv
