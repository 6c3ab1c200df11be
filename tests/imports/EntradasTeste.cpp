/*
 * Turns texts and maps of cells into what the import paths read, a CSV file on disk or an older
 * database row, and gives their errors back as plain text. PlanilhaDoArquivo encodes a text
 * through BytesDoArquivo, saves it in a temporary folder and opens it; ImportaConsignados builds
 * on that. The encoding is shared state: GravaArquivosComo must be called before the sheet is
 * made, and its choice lasts until the next call.
 */
#include "EntradasTeste.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "app/dados/ErroFolha.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"

namespace entradas_teste {

namespace {
Gravacao gravacao = Gravacao::SemMarca;
}

void GravaArquivosComo(Gravacao g) {
  gravacao = g;
}

QByteArray BytesDoArquivo(const QString& texto) {
  if (gravacao == Gravacao::SemMarca) return texto.toUtf8();
  // A new encoder on each call puts the mark at the start of each file: "A" becomes the bytes FF
  // FE 41 00.
  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  return utf16.encode(texto);
}

planilha::PlanilhaCsv PlanilhaDoArquivo(const QString& texto) {
  // The folder and its file are deleted on return, so the sheet handed back must not depend on the
  // file.
  QTemporaryDir pasta;
  const QString nome = QDir(pasta.path()).filePath(QStringLiteral("planilha.csv"));
  QFile f(nome);
  if (!f.open(QIODevice::WriteOnly) || f.write(BytesDoArquivo(texto)) < 0)
    qFatal("planilha.csv não gravada");
  // Closing writes out what is still buffered before the file is read back.
  f.close();
  return planilha::PlanilhaCsv::abre(nome);
}

bool LeArquivo(colunas::Caminho caminho) {
  // There is no default, so a compiler that checks enum switches can point out a path left out.
  switch (caminho) {
    case colunas::Caminho::PlanilhaMensal:
    case colunas::Caminho::PlanilhaServidores:
    case colunas::Caminho::PlanilhaSiope:
    case colunas::Caminho::PlanilhaConsignados:
    case colunas::Caminho::Perfil:
      return true;
    case colunas::Caminho::Cadastro:
    case colunas::Caminho::TabelaEstagio:
    case colunas::Caminho::BancoTamaril:
    case colunas::Caminho::SistemaAntigo:
    case colunas::Caminho::OutroSistema:
    case colunas::Caminho::BancoAntigo:
    case colunas::Caminho::Instalacao:
      return false;
  }
  return false;
}

QVector<Gravacao> GravacoesDe(colunas::Caminho caminho) {
  if (LeArquivo(caminho)) return {Gravacao::SemMarca, Gravacao::Utf16};
  return {Gravacao::SemMarca};
}

QString NomeDaGravacao(Gravacao g) {
  return g == Gravacao::Utf16 ? QStringLiteral(" / UTF-16") : QString();
}

// Only ErroFolha is caught; another exception goes on to the caller.
QString emErro(const std::function<void()>& f) {
  try {
    f();
  } catch (const ErroFolha& e) {
    return e.texto();
  }
  return {};
}

QString linhaDaPlanilha(const QMap<QString, QString>& celulas, int colunas) {
  // The fields start empty and keep their separators: B = "1" in 3 columns gives ";1;". A letter
  // beyond the last column would index outside the list.
  QStringList campos(colunas);
  for (auto it = celulas.begin(); it != celulas.end(); ++it)
    campos[planilha::NumeroColuna(it.key()) - 1] = it.value();
  return campos.join(u';') + QStringLiteral("\r\n");
}

bd::Linha linhaAntiga(const QMap<QString, bd::Valor>& valores, const QStringList& colunas) {
  // A column not in the map takes a default value, and a map key not among the columns is dropped.
  QVector<bd::Valor> v(colunas.size());
  for (int i = 0; i < colunas.size(); ++i)
    v[i] = valores.value(colunas[i]);
  return bd::Linha(std::make_shared<const bd::Colunas>(colunas), v);
}

const QStringList& ColunasDoTamaril() {
  static const QStringList c = {"CODFUN",  "NOMFUN", "CPFFUN",    "PISFUN", "AGENCIA",  "CONBPG",
                                "CODCOMP", "DTANAS", "MAE",       "PAI",    "NIVELESC", "DTAADM",
                                "SITFUN",  "TITULO", "SECAO",     "ZONA",   "FOTO",     "DTAOPC",
                                "CARIDE",  "ORGIDE", "SEXFUN",    "MUNFUN", "CEPFUN",   "ENDFUN",
                                "BAIFUN",  "ESTFUN", "LOCAL_NASC"};
  return c;
}

QMap<QString, QString> LinhaDeConsignado(consignados::Modelo modelo) {
  if (modelo == consignados::Modelo::Mensal)
    return {{"A", "7"}, {"B", "1"},  {"C", "2020"},   {"D", "001"},
            {"E", "3"}, {"F", "24"}, {"G", "100,00"}, {"H", "123.456.789-09"}};
  return {{"B", "7"}, {"C", "123.456.789-09"}, {"E", "100,00"}};
}

// Both layouts are filled to 8 columns, so the simple line ends in three empty cells after the
// amount in E.
QString PlanilhaDeConsignados(consignados::Modelo modelo, const QMap<QString, QString>& linha) {
  return (modelo == consignados::Modelo::Mensal
              ? QStringLiteral("MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n")
              : QString()) +
         linhaDaPlanilha(linha, 8);
}

consignados::ResultadoImportacao ImportaConsignados(bd::Conexao& conexao,
                                                    consignados::Modelo modelo,
                                                    const QString& texto) {
  const auto p = PlanilhaDoArquivo(texto);
  const Periodo periodo = Periodo::De(1, 2020);
  return modelo == consignados::Modelo::Mensal
             ? consignados::ImportaMensal(conexao, p, periodo,
                                          consignados::Credores({750, 550, 850, 860, 870, 880}))
             : consignados::ImportaSimples(conexao, p, periodo);
}

}  // namespace entradas_teste
