/*
 * Checks values and builds the messages that stop a bank file from being produced. Single-value
 * checks feed ProblemasFavorecido, which gathers the problems of one row, and RecusaServidores
 * runs such a gatherer over a whole selection. In the checks an empty result means nothing is
 * wrong, so their results can be handed to JuntaRecusas unfiltered.
 */
#include "bank/ConfereServidores.h"

#include <algorithm>

#include "app/arquivos/IdentificadoresArquivo.h"

namespace remessa {

QString SemZerosAFrente(const QString& valor) {
  QString v = valor.trimmed();
  qsizetype zeros = 0;
  // A value of zeros only runs to the end and leaves an empty text, so "000" has no digits to fit
  // and passes any width.
  while (zeros < v.size() && v[zeros] == u'0')
    ++zeros;
  return v.mid(zeros);
}

QString DigitoOuZero(const QString& digito) {
  const QString t = digito.trimmed();
  return t.isEmpty() ? QStringLiteral("0") : t;
}

QString ProblemaDigitos(const QString& oQue, const QString& valor, int largura) {
  const QString v = valor.trimmed();
  if (v.isEmpty()) return {};
  // The comparison is with '0' to '9' because QChar::isDigit also accepts the digits of other
  // scripts. A dot, a hyphen or an inner blank is refused too.
  if (!std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return QStringLiteral("%1 \"%2\" aceita somente números").arg(oQue, v);
  // In 5 positions "0012345" fits, since five digits remain, while "123456" does not.
  if (SemZerosAFrente(v).size() > largura)
    return QStringLiteral("%1 \"%2\" não cabe nas %3 posições do arquivo")
        .arg(oQue, v)
        .arg(largura);
  return {};
}

QString ProblemaNome(const QString& nome) {
  return nome.trimmed().isEmpty() ? QStringLiteral("nome não informado") : QString();
}

QStringList ProblemasFavorecido(const bd::Linha& s, const Larguras& l) {
  const auto col = [&s](const char* c) { return s[QString::fromLatin1(c)].texto(); };
  QStringList r;
  const auto junta = [&r](const QString& m) {
    if (!m.isEmpty()) r << m;
  };
  junta(ProblemaNome(col("NOME")));
  // A width of 0 skips the check of that identifier, but the name is checked whatever the widths.
  if (l.agencia) junta(ProblemaDigitos(QStringLiteral("agência"), col("BANCO_AGENCIA"), l.agencia));
  if (l.conta) junta(ProblemaDigitos(QStringLiteral("conta"), col("BANCO_CONTA"), l.conta));
  if (l.matricula)
    junta(ProblemaDigitos(QStringLiteral("matrícula"), col("COD_FUNCIONARIO"), l.matricula));
  return r;
}

QString RecusaServidores(const bd::Linhas& linhas, const QString& id, const QString& nome,
                         const std::function<QStringList(const bd::Linha&)>& problemas) {
  QStringList servidores;
  for (const bd::Linha& l : linhas) {
    const QStringList p = problemas(l);
    if (p.isEmpty()) continue;
    const QString quem = l[nome].texto().trimmed();
    servidores << l[id].texto().trimmed() +
                      (quem.isEmpty() ? QString() : QStringLiteral(" - ") + quem) +
                      QStringLiteral(": ") + p.join(QStringLiteral("; "));
  }
  if (servidores.isEmpty()) return {};
  return QStringLiteral(
             "Atenção, arquivo não gerado: dados de servidores que o arquivo não pode levar "
             "como estão (corrija-os no cadastro do servidor):\n") +
         servidores.join(u'\n');
}

QString NoServidor(const QString& id, const QString& nome, const QString& erro) {
  // One arg call with three texts replaces the markers in a single pass, so a "%1" inside a name
  // stays as it is.
  return QStringLiteral("Servidor %1 - %2: %3").arg(id.trimmed(), nome.trimmed(), erro);
}

QString RecusaDoConvenio(const QString& problema, const QString& codigoConvenio) {
  return QStringLiteral(
             "Atenção, arquivo não gerado: %1 do convênio %2; corrija-o em \"Convênios\".")
      .arg(problema, codigoConvenio.trimmed());
}

QString RecusaCnpjConvenio(const QString& cnpj, const QString& codigoConvenio) {
  return arquivos::RecusaCnpj(cnpj, QStringLiteral("do convênio ") + codigoConvenio.trimmed(),
                              QStringLiteral("Convênios"));
}

QString JuntaRecusas(const QStringList& recusas) {
  QStringList r;
  // Empty texts are dropped before joining, or they would leave stray blank paragraphs and make an
  // all-empty list look like a refusal.
  for (const QString& t : recusas)
    if (!t.isEmpty()) r << t;
  return r.join(QStringLiteral("\n\n"));
}

}  // namespace remessa
