#pragma once

#include <QDate>
#include <QString>

#include "app/dados/Periodo.h"

// How a run that writes a file of persons ends for the clerk when nobody entered it: a
// warning, never "concluído com sucesso", that names the period asked and says what the file
// holds without them, with the place of the file; or, where an empty file must not be
// written, the refusal. Every dialog words these the same way.

// What was asked, as the messages name it: "da folha 05/2020".
QString DaFolha(const Periodo& periodo);
// "do bimestre 3 de 2020".
QString DoBimestre(const QString& bimestre, const QString& ano);
// "do ano 2020".
QString DoAno(const QString& ano);
// "das folhas de 01/01/2020 a 31/12/2020".
QString DasFolhasDe(const QDate& inicio, const QDate& fim);

// What a file holds when nobody entered it, as the end of the warning says it.
inline const QString kSoNomesDasColunas =
    QStringLiteral("ele só tem a linha dos nomes das colunas");
inline const QString kArquivoVazio = QStringLiteral("ele está vazio");
// A publication script of nobody: run at the site, it would only take the month down.
inline const QString kSoApagaPublicado =
    QStringLiteral("ele só apaga o que estava publicado do mês e não publica ninguém");

// "Atenção, nenhuma pessoa da folha 05/2020 entrou no arquivo com as escolhas feitas: ele só
// tem a linha dos nomes das colunas."
QString NinguemNoArquivo(const QString& deOnde, const QString& soTem);

// The refusal of a file that would pay or name nobody: "Atenção, arquivo não gerado:
// nenhuma pessoa da folha 05/2020 entraria nele com as escolhas feitas."
QString NinguemParaOArquivo(const QString& deOnde);

// What is empty when nobody entered: the period asked and what the file then holds.
struct SemNinguem {
  QString deOnde;
  QString soTem;
};

// Shows the end of a run that wrote its file: an information when the file was written as
// asked, a warning when it carries `ressalvas` (somebody left out or named to correct, or
// nobody in it), which the clerk must read.
void MostraFimDaGeracao(const QString& texto, bool ressalvas);

// Whether an end message that states its success in its first paragraph names persons in the
// paragraphs after it (those the file left out, or whose data are to be corrected), as the
// return writers word it.
bool NomeiaAposOSucesso(const QString& mensagem);

// Shows the end of a run that wrote `caminho` (a file) or `pasta` (the folder of the files):
// `sucesso` when `pessoas` entered (an information), the warning of `vazio` otherwise; either
// with the place, then, after a blank line, `pendencias` when given (what the file carries
// that the register must correct: a warning, and it never turns the warning of nobody into a
// success).
void AvisaFimNoArquivo(qint64 pessoas, const QString& sucesso, const SemNinguem& vazio,
                       const QString& caminho, const QString& pendencias = {});
void AvisaFimNaPasta(qint64 pessoas, const QString& sucesso, const SemNinguem& vazio,
                     const QString& pasta, const QString& pendencias = {});

// An import that ran and stored nothing, never reported as a success: "Atenção, nenhuma linha
// do arquivo C:\Folha\x.csv foi importada." (`origem`, see DoArquivo), a blank line and
// `porque`, the reason the clerk can act on.
QString NadaImportado(const QString& origem, const QString& porque);
// "do arquivo " and the path as the workstation writes it.
QString DoArquivo(const QString& caminho);
