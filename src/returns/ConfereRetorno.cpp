#include "returns/ConfereRetorno.h"

#include <QHash>

#include "app/nucleo/uGlobalRotinas.h"

namespace retornos {

QString NomeComparavel(const QString& nome) {
  return TiraAcentos(nome).toUpper().simplified();
}

QString DataBr(const QDate& data) {
  return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString Nomeia(const ServidorNomeado& s) {
  return QStringLiteral("%1 - %2").arg(s.id.trimmed(), s.nome.trimmed());
}

QString NomeiaCom(const ServidorNomeado& s, const QString& porque) {
  return QStringLiteral("%1: %2").arg(Nomeia(s), porque);
}

QStringList MesmoIdentificadorOutroNome(const QVector<ComIdentificador>& vinculos,
                                        const QString& rotulo) {
  QStringList ordem;
  QHash<QString, QVector<const ComIdentificador*>> porDigitos;
  for (const ComIdentificador& v : vinculos) {
    if (v.digitos.isEmpty()) continue;
    if (!porDigitos.contains(v.digitos)) ordem << v.digitos;
    porDigitos[v.digitos].append(&v);
  }
  QStringList r;
  for (const QString& d : ordem) {
    const auto& grupo = porDigitos[d];
    bool outroNome = false;
    for (const ComIdentificador* v : grupo)
      outroNome = outroNome ||
                  NomeComparavel(v->servidor.nome) != NomeComparavel(grupo.first()->servidor.nome);
    if (!outroNome) continue;
    QStringList nomes;
    for (const ComIdentificador* v : grupo)
      nomes << Nomeia(v->servidor);
    r << QStringLiteral("%1 \"%2\" em nomes diferentes (duas pessoas não têm o mesmo %1): %3")
             .arg(rotulo, grupo.first()->comoDigitado.trimmed(), nomes.join(QStringLiteral("; ")));
  }
  return r;
}

void Pendencias::doOrgao(const QString& oque, const QString& problema) {
  if (!problema.isEmpty()) orgao_ << QStringLiteral("%1: %2").arg(oque, problema);
}

void Pendencias::doServidor(const ServidorNomeado& s, const QString& problema) {
  if (problema.isEmpty()) return;
  const QString quem = Nomeia(s);
  for (auto& [nome, problemas] : servidores_)
    if (nome == quem) {
      problemas << problema;
      return;
    }
  servidores_.append({quem, {problema}});
}

void Pendencias::deVarios(const QString& linha) {
  varios_ << linha;
}

QString Pendencias::recusa(const QString& arquivo) const {
  QStringList l{
      QStringLiteral("Atenção, arquivo %1 não gerado. Corrija e gere de novo:").arg(arquivo)};
  l += orgao_;
  if (!servidores_.isEmpty()) l << QStringLiteral("No cadastro do servidor:");
  for (const auto& [nome, problemas] : servidores_)
    l << QStringLiteral("%1: %2").arg(nome, problemas.join(QStringLiteral("; ")));
  l += varios_;
  return l.join(u'\n');
}

QString ListaDeixados(const QString& titulo, const QVector<Deixado>& deixados) {
  if (deixados.isEmpty()) return {};
  QStringList l{titulo};
  for (const Deixado& d : deixados)
    l << NomeiaCom(d.servidor, d.motivo);
  return l.join(u'\n');
}

QString SemFolhaNoAno(const QString& arquivo, qsizetype selecionados, int anoBase) {
  return QStringLiteral(
             "Atenção, arquivo %1 não gerado: o ano-base %2 não tem folha. Nenhum dos %3 "
             "servidores selecionados tem remuneração no ano; o arquivo só teria os nomes, sem "
             "valores.")
      .arg(arquivo)
      .arg(anoBase)
      .arg(selecionados);
}

}  // namespace retornos
