#include "app/janelas/uFimDaGeracao.h"

#include <QDir>

#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/Mensagens.h"

QString DaFolha(const Periodo& periodo) {
  return QStringLiteral("da folha %1").arg(periodo.texto());
}

QString DoBimestre(const QString& bimestre, const QString& ano) {
  return QStringLiteral("do bimestre %1 de %2").arg(bimestre, ano);
}

QString DoAno(const QString& ano) {
  return QStringLiteral("do ano ") + ano;
}

QString DasFolhasDe(const QDate& inicio, const QDate& fim) {
  return QStringLiteral("das folhas de %1 a %2")
      .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")),
           fim.toString(QStringLiteral("dd/MM/yyyy")));
}

QString NinguemNoArquivo(const QString& deOnde, const QString& soTem) {
  return QStringLiteral("Atenção, nenhuma pessoa %1 entrou no arquivo com as escolhas feitas: %2.")
      .arg(deOnde, soTem);
}

QString NinguemParaOArquivo(const QString& deOnde) {
  return QStringLiteral(
             "Atenção, arquivo não gerado: nenhuma pessoa %1 entraria nele com as escolhas feitas.")
      .arg(deOnde);
}

QString NadaImportado(const QString& origem, const QString& porque) {
  return QStringLiteral("Atenção, nenhuma linha %1 foi importada.\n\n%2").arg(origem, porque);
}

QString DoArquivo(const QString& caminho) {
  return QStringLiteral("do arquivo ") + QDir::toNativeSeparators(caminho);
}

namespace {

QString ComPendencias(const QString& mensagem, const QString& pendencias) {
  return pendencias.isEmpty() ? mensagem : mensagem + QStringLiteral("\n\n") + pendencias;
}

}  // namespace

void MostraFimDaGeracao(const QString& texto, bool ressalvas) {
  if (ressalvas)
    Atencao(texto);
  else
    Informacao(texto);
}

bool NomeiaAposOSucesso(const QString& mensagem) {
  return !mensagem.section(QStringLiteral("\n\n"), 1).trimmed().isEmpty();
}

void AvisaFimNoArquivo(qint64 pessoas, const QString& sucesso, const SemNinguem& vazio,
                       const QString& caminho, const QString& pendencias) {
  MostraFimDaGeracao(
      ComPendencias(
          ComLocalDoArquivo(pessoas > 0 ? sucesso : NinguemNoArquivo(vazio.deOnde, vazio.soTem),
                            caminho),
          pendencias),
      pessoas <= 0 || !pendencias.isEmpty());
}

void AvisaFimNaPasta(qint64 pessoas, const QString& sucesso, const SemNinguem& vazio,
                     const QString& pasta, const QString& pendencias) {
  MostraFimDaGeracao(
      ComPendencias(ComLocalDaPasta(
                        pessoas > 0 ? sucesso : NinguemNoArquivo(vazio.deOnde, vazio.soTem), pasta),
                    pendencias),
      pessoas <= 0 || !pendencias.isEmpty());
}
