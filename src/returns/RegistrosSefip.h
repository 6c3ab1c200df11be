#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "app/arquivos/Catalogo.h"
#include "app/arquivos/Problemas.h"
#include "app/arquivos/Quantia.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/dados/Periodo.h"
#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"
#include "returns/InscricaoResponsavel.h"

// The records of the SEFIP file SEFIP.RE: 360 positions each, "*" at the last one. Each field
// that takes a value of the registers declares its kind, which reads, checks and cleans the
// value as stored; each record has its owner (the body, its SEFIP responsible or the worker),
// under whom what is wrong in it is named.
namespace sefip {

inline const QString kNomeArquivo = QStringLiteral("SEFIP.RE");
inline constexpr int kTamanhoRegistro = 360;

// The codes the file declares whatever the body's register keeps: the collection code of record
// 00 (FGTS collection and information to the social security) and the GPS payment code of
// record 10. A different code in the register is named (CodigosDoOrgaoNaoDeclarados).
inline const QString kCodigoRecolhimento = QStringLiteral("115");
inline const QString kCodigoGps = QStringLiteral("2402");

// The three forms of the file: monthly without FGTS employees, monthly with them (the CNAE
// change indicator differs), and the thirteenth salary.
enum class Forma { Mensal, Misto, Decimo };

// The header choices of the dialog: the first character of each list and the typed dates.
struct Cabecalho {
  QChar fgts = u'1';         // 1 on time, 2 late, 3 late under inspection
  QChar previdencia = u'1';  // 1 on time, 2 late, 3 no GPS
  QChar modalidade = u' ';   // blank, 1 or 9
  QDate dataFgts, dataPrevidencia;
};

// The body's row (ORGAO) as the file needs it, every value as stored.
struct Orgao {
  QString cnpj;
  QString nomeEmpresa;  // EMPRESA (monthly) or ORGAO (thirteenth)
  QString endereco, bairro, cidade, uf, cep, telefone, fpas, cnae;
  QString tipoInscricaoResponsavel, inscricaoResponsavel, nomeResponsavel, contatoResponsavel,
      enderecoResponsavel, bairroResponsavel, cepResponsavel, cidadeResponsavel, ufResponsavel,
      telefoneResponsavel, emailResponsavel;
  QString rat;  // the two RAT digits (RatDigitos); two blanks when the rate does not fit
  // The collection and GPS codes as the register keeps them ("115 - RECOLHIMENTO ...",
  // "2402 - PADRÃO"); the file declares kCodigoRecolhimento and kCodigoGps.
  QString codigoRecolhimento, codigoGps;
};

// One selected employee with the amounts the writer computed, the register's values as stored.
struct Trabalhador {
  QString idServidor, nome, pis, categoria, carteira, serie, ocorrencia, cbo;
  QDate admissao, demissao, opcaoFgts, nascimento;
  Dinheiro base, decimo;  // remuneration base; monthly: the thirteenth salary of the month
  QVector<arquivos::Parcela> parcelas;  // the entries of the base, each as stored
};

// The types of the responsible's inscription the body's register keeps for the SEFIP.
const QVector<retornos::TipoDeInscricao>& TiposDeInscricao();

// Where the clerk corrects each record's values: the body's register, its tab of the SEFIP
// responsible, the worker's register.
arquivos::Dono DonoOrgao();
arquivos::Dono DonoResponsavel();
arquivos::Dono DonoTrabalhador(const Trabalhador& t);

// The RAT rate's units digit and first decimal (1,50 -> "15"; 0 -> "00"). Rates of 10 or
// more do not fit: the caller refuses them (RatCabe).
bool RatCabe(const bd::Decimal& aliquota);
QString RatDigitos(const bd::Decimal& aliquota);
// Categories whose work card is not written, and those that carry the FGTS option date.
bool SemCarteira(const QString& categoria);
bool ComOpcaoFgts(const QString& categoria);

// The code that begins a choice of the register's lists ("01 - EMPREGADO", "582 - PADRÃO
// ..."), or a code stored bare ("1"): the text before the first hyphen, trimmed.
QString CodigoDaEscolha(const QString& escolha);
// The worker's category as the file writes it: its code's digits zero-filled to two ("1" is
// "01"); a code that is not digits as it stands, for the record to refuse.
QString CodigoDaCategoria(const QString& categoria);

// The codes the records take from the register's lists, which the file cannot be without: what
// is wrong with one (missing, or the FPAS not of three digits), named by its field; empty when
// it is sound.
QString ProblemaDoFpas(const QString& fpas);
QString ProblemaDaCategoria(const QString& categoria);

// Where the body's register keeps a collection or GPS code other than the one the file
// declares: one line for each, saying what the register says and what the file declares. Empty
// when the register agrees or keeps none.
QStringList CodigosDoOrgaoNaoDeclarados(const Orgao& o);

// The occurrences of a worker with more than one bond ("05" to "08"), for which the SEFIP asks
// the contribution withheld from him; the file writes zeros there. What the end message says of
// `ocorrencia` as the register keeps it; empty for any other occurrence.
QString OcorrenciaSemValorDescontado(const QString& ocorrencia);

// Each record, built for its owner: what its values found wrong is in its problems(), for the
// file to name (arquivos::ArquivoRegistros::escrever).
arquivos::Registro Monta00(const Orgao& o, const Cabecalho& c, const Periodo& periodo, Forma forma);
arquivos::Registro Monta10(const Orgao& o, Forma forma, Dinheiro salarioFamilia,
                           Dinheiro maternidade);
arquivos::Registro Monta12(const Orgao& o);
arquivos::Registro Monta30(const Orgao& o, const Trabalhador& t, Forma forma);
// A movement: "Q1"/"Z1" of a maternity leave, or the absence's own code.
arquivos::Registro Monta32(const Orgao& o, const Trabalhador& t, const QString& codigo,
                           const QDate& data);
arquivos::Registro Monta90();

// The finished lines of the same records; arquivos::ErroArquivo names every fault of one.
QString Registro00(const Orgao& o, const Cabecalho& c, const Periodo& periodo, Forma forma);
QString Registro10(const Orgao& o, Forma forma, Dinheiro salarioFamilia, Dinheiro maternidade);
QString Registro12(const Orgao& o);
QString Registro30(const Orgao& o, const Trabalhador& t, Forma forma);
QString Registro32(const Orgao& o, const Trabalhador& t, const QString& codigo, const QDate& data);
QString Registro90();

// Every record layout this file writes, for the checks that run over all layouts.
arquivos::Catalogo Leiautes();

}  // namespace sefip
