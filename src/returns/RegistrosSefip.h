#pragma once

#include <QDate>
#include <QString>
#include "app/arquivos/Catalogo.h"

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

// The records of the SEFIP file SEFIP.RE: 360 positions each, "*" at the last one. The
// builders take values already checked by the writer (GeraSefip.h) and lay them out.
namespace sefip {

inline constexpr int kTamanhoRegistro = 360;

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

// The body's row (ORGAO) as the file needs it, texts as stored.
struct Orgao {
  QString cnpj;         // "##.###.###/####-##" or its 14 digits
  QString nomeEmpresa;  // EMPRESA (monthly) or ORGAO (thirteenth)
  QString endereco, bairro, cidade, uf, cep, telefone, fpas, cnae;
  QString tipoInscricaoResponsavel, inscricaoResponsavel, nomeResponsavel, contatoResponsavel,
      enderecoResponsavel, bairroResponsavel, cepResponsavel, cidadeResponsavel, ufResponsavel,
      telefoneResponsavel, emailResponsavel;
  QString rat;  // the two RAT digits (RatDigitos)
};

// One selected employee with the amounts the writer computed.
struct Trabalhador {
  QString idServidor, nome, pis, categoria, carteira, serie, ocorrencia, cbo;
  QDate admissao, opcaoFgts, nascimento;
  Dinheiro base, decimo;  // remuneration base; monthly: the thirteenth salary of the month
};

// Digits taken by position from the masks the registers store. The CNPJ is written as its
// digits, whatever punctuation it was stored with (the writer has checked it).
QString DigitosCep(const QString& mascarado);       // "#####-###"
QString DigitosTelefone(const QString& mascarado);  // "(##)####-####"
// The RAT rate's units digit and first decimal (1,50 -> "15"; 0 -> "00"). Rates of 10 or
// more do not fit: the caller refuses them (RatCabe).
bool RatCabe(const bd::Decimal& aliquota);
QString RatDigitos(const bd::Decimal& aliquota);
// Categories whose work card is not written, and those that carry the FGTS option date.
bool SemCarteira(const QString& categoria);
bool ComOpcaoFgts(const QString& categoria);
// A name or an address as the layout takes it: printable ASCII without accents, in upper
// case, without leading or trailing blanks and with single blanks between words.
QString TextoSefip(const QString& texto);
// The name as the worker records write it (TextoSefip), cut to 70.
QString NomeTrabalhador(const QString& nome);

QString Registro00(const Orgao& o, const Cabecalho& c, const QString& mes, const QString& ano,
                   Forma forma);
QString Registro10(const Orgao& o, Forma forma, Dinheiro salarioFamilia, Dinheiro maternidade);
QString Registro12(const Orgao& o);
QString Registro30(const Orgao& o, const Trabalhador& t, Forma forma);
// A movement: "Q1"/"Z1" of a maternity leave, or the absence's own code.
QString Registro32(const Orgao& o, const Trabalhador& t, const QString& codigo, const QDate& data);
QString Registro90();

// Every record layout this file writes, for the checks that run over all layouts.
arquivos::Catalogo Leiautes();

}  // namespace sefip
