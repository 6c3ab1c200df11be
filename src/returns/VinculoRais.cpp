#include "returns/VinculoRais.h"

#include <QStringList>

#include "app/esquema/RegimePrevidencia.h"
#include "app/esquema/VinculosSistema.h"
#include "app/naturezas/Natureza.h"
#include "returns/RegistrosSefip.h"

namespace rais {

namespace {

// The RAIS codes the register's facts give.
const QString kCeletista = QStringLiteral("10");
const QString kEstatutarioProprio = QStringLiteral("30");
const QString kEstatutarioGeral = QStringLiteral("31");
const QString kNaoEfetivo = QStringLiteral("35");

// The CLT bonds the SEFIP category tells apart: fixed term (Law 9.601), director with FGTS,
// apprentice.
QString celetistaDaCategoria(const QString& categoria) {
  const QString c = sefip::CodigoDaCategoria(categoria);
  if (c == u"04") return QStringLiteral("90");
  if (c == u"05") return QStringLiteral("80");
  if (c == u"07") return QStringLiteral("55");
  return kCeletista;
}

QString escrito(const QString& codigo) {
  return QStringLiteral("escrito o tipo de vínculo ") + codigo;
}

// "vínculo 6 - ELETIVO", as the register names it.
QString nomeDoVinculo(const FatosDoVinculo& f) {
  const QString nome = arquivos::SemControles(f.nomeVinculo).trimmed();
  QString r = QStringLiteral("vínculo ") + f.vinculo.trimmed();
  if (!nome.isEmpty()) r += QStringLiteral(" - ") + nome;
  return r;
}

// The regime as stored, quoted, or its absence, for a message.
QString regimeComoEsta(const FatosDoVinculo& f) {
  const QString r = arquivos::SemControles(f.regime).trimmed();
  return r.isEmpty() ? QStringLiteral("regime não informado no cadastro")
                     : QStringLiteral("regime \"%1\" no cadastro").arg(r);
}

}  // namespace

TipoDeVinculo TipoDoVinculo(const FatosDoVinculo& f, int anoBase) {
  const QString v = f.vinculo.trimmed();
  if (v.isEmpty())
    return {kTipoPadrao, {QStringLiteral("vínculo não informado: ") + escrito(kTipoPadrao)}, false};
  if (v == vinculo::kAposentado || v == vinculo::kPensionista || v == vinculo::kEletivo)
    return {kTipoPadrao,
            {nomeDoVinculo(f) +
             QStringLiteral(", que a RAIS não relaciona (aposentado, pensionista e mandato eletivo "
                            "não são vínculo de emprego): %1; desmarque \"RAIS\" no cadastro se "
                            "ele não deve constar")
                 .arg(escrito(kTipoPadrao))},
            false};
  if (v != vinculo::kEfetivo && v != vinculo::kComissionado && v != vinculo::kContratado)
    return {kTipoPadrao,
            {QStringLiteral("vínculo \"%1\" não é um dos do sistema (1 efetivo, 2 comissionado, 3 "
                            "contratado, 4 aposentado, 5 pensionista, 6 eletivo): %2")
                 .arg(arquivos::SemControles(f.vinculo).trimmed(), escrito(kTipoPadrao))},
            false};

  const QString regime = sefip::CodigoDaCategoria(f.regime);
  const bool fgts = f.dezembro && f.fgts.trimmed() == u"S";
  if (regime == regime::kCeletista || fgts) {
    const QString codigo = celetistaDaCategoria(f.categoriaSefip);
    if (regime == regime::kCeletista) return {codigo, {}, false};
    // Only a CLT bond has the FGTS: the register contradicts itself.
    return {codigo,
            {QStringLiteral("%1 e FGTS na folha de dezembro de %2: %3, o do celetista; corrija o "
                            "regime ou o FGTS")
                 .arg(regimeComoEsta(f))
                 .arg(anoBase)
                 .arg(escrito(codigo))},
            false};
  }

  // Not CLT: statutory. A regime neither of the two is read so, and named.
  TipoDeVinculo r;
  const auto estatutario = [&](const QString& codigo) {
    r.codigo = codigo;
    if (regime != regime::kEstatutario)
      r.avisos.prepend(
          QStringLiteral("%1, lido como estatutário: %2").arg(regimeComoEsta(f), escrito(codigo)));
    return r;
  };
  if (v != vinculo::kEfetivo) return estatutario(kNaoEfetivo);
  if (!f.dezembro) {
    r.semDezembro = true;
    return estatutario(kTipoPadrao);
  }
  switch (previdencia::RegimeDoMes(f.descontaInss, f.descontaRpps)) {
    case previdencia::Regime::Proprio:
      return estatutario(kEstatutarioProprio);
    case previdencia::Regime::Geral:
      return estatutario(kEstatutarioGeral);
    case previdencia::Regime::Nenhum:
      break;
  }
  r.avisos << QStringLiteral(
                  "efetivo que não desconta INSS nem RPPS na folha de dezembro de %1, de onde vem "
                  "o regime de previdência: %2")
                  .arg(anoBase)
                  .arg(escrito(kTipoPadrao));
  return estatutario(kTipoPadrao);
}

}  // namespace rais
