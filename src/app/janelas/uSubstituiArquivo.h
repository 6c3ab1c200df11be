#pragma once

#include <QString>

// A return file keeps one name from run to run (SEFIP.RE of the month and of the thirteenth
// salary alike), so writing it over an existing one is asked first, naming the file and
// when it was written: true when there is none or the clerk answers "Sim"; "Não" writes
// nothing.
bool ConfirmaSubstituirArquivo(const QString& caminho);

// The question asked: "Atenção, já existe o arquivo <caminho>, gravado em dd/mm/aaaa às
// hh:mm. Deseja substituí-lo?"
QString PerguntaSubstituirArquivo(const QString& caminho);
