/*
 * Reads an old bond's rows with LeServidorAntigo and replays them, column by column, into the
 * register's in-memory record through the three Clona functions. The same column lists build the
 * SELECTs and drive the copies, so a name added to a list is both read and written. LotacaoDaFolha
 * and CopiaLotacao are a separate pair that carries only the assignments of the month record from
 * another period. Failures while cloning are logged and passed over; the reads and CopiaLotacao
 * let theirs reach the caller.
 */
#include "employees/ClonaServidor.h"

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/naturezas/Colunas.h"
#include "employees/LogServidores.h"
#include "employees/udmServidores.h"
#include "registers/ConjuntoCadastro.h"

namespace srv {

namespace {

// Qualifies each column with the table's alias for a SELECT list: CPF and RG with the alias A give
// "A.CPF, A.RG".
QString lista(const QStringList& colunas, const QString& apelido) {
  QStringList r;
  for (const QString& c : colunas)
    r << apelido + u'.' + c;
  return r.join(QStringLiteral(", "));
}

// Sets each column the old row has; a value the record refuses (a width, a check of its
// own) is skipped so that the rest is still copied.
void copia(const bd::Linha& origem, const QStringList& colunas, cad::Conjunto& destino) {
  // Values are set in the order of the list, which matters where setting one column changes
  // another.
  for (const QString& c : colunas) {
    // A column missing on either side is passed over without a log entry; only a refused value
    // leaves one.
    if (!origem.tem(c) || !destino.tem(c)) continue;
    try {
      destino.definir(c, origem.valor(c));
    } catch (const std::exception& e) {
      RegistraFalha(lcServidores, QStringLiteral("Clonagem, coluna ") + c, e);
    }
  }
}

// The month record's assignments: its columns that name a register row (a position, a cost
// centre ...), as the declaration says, but the bond it belongs to.
const QStringList& colunasLotacao() {
  // Built once from the declaration of MENSAL, in its order. LotacaoDaFolha uses it for the SELECT
  // and again for the result, so the two cannot drift apart.
  static const QStringList c = [] {
    QStringList r;
    for (const colunas::Coluna& x : colunas::ProcuraTabela(QStringLiteral("MENSAL"))->colunas)
      if (!x.nomeiaTabela.isEmpty() && x.nomeiaTabela != u"SERVIDORES") r << x.nomeMaiusculo();
    return r;
  }();
  return c;
}

}  // namespace

// The literal is split at single blanks, so each of its pieces but the last must end with one;
// without it two names would fuse into a column that does not exist, and the SELECT would fail.
const QStringList& ColunasClonadasServidor() {
  static const QStringList c = QStringLiteral(
                                   "SERVIDOR B_FOTO D_ADMISSAO D_NASCIMENTO PAI MAE CPF RG RGUF "
                                   "RGORGAO D_RG PISPASEP D_PISPASEP CEP ENDERECO NUMERO "
                                   "COMPLEMENTO BAIRRO CIDADE UF TITULO TITULOSECAO TITULOZONA "
                                   "NATURALIDADE NATURALIDADEUF DDD_FONE FONE DDD_CELULAR CELULAR "
                                   "EMAIL IDBANCO BANCO_AGENCIA BANCO_AGENCIA_DIGITO BANCO_CONTA "
                                   "BANCO_CONTA_DIGITO BANCO_OPERACAO RAIS DIRF SEFIP SICAP "
                                   "DECIMO IDVINCULO IDESCOLARIDADE CATEGORIA_SEFIP OCORRENCIA "
                                   "CARTEIRA_PROFISSIONAL CARTEIRA_SERIE CARTEIRA_UF D_CARTEIRA "
                                   "SEXO ESTADOCIVIL ESCOLARIDADERAIS VINCULO_PRINCIPAL RACA "
                                   "REGIME HOLERITE SIOPE_CODIGOLOCAL I_TIPOCATEGORIA "
                                   "I_CODIGOCATEGORIA")
                                   .split(u' ');
  return c;
}

// IDSERVIDOR, MES and ANO are left out of the list because LeServidorAntigo selects them
// separately; adding them here would also make the copy write them over the new bond's keys.
const QStringList& ColunasClonadasMensal() {
  static const QStringList c = QStringLiteral(
                                   "SITUACAO D_SITUACAO IDCARGO IDCENTRO IDFUNCAO IDLOCACAO "
                                   "IDPCCS DESCONTA_IRRF DESCONTA_INSS DESCONTA_RPPS "
                                   "LANCA_ANUENIO LANCA_TRIENIO LANCA_QUINQUENIO LANCA_DECENIO "
                                   "LANCA_SALARIO LANCA_FUNCAO N_BRUTO N_DESCONTOS N_LIQUIDO "
                                   "N_FALTAS PREVIDENCIA DECIMO_ANIV I_DIASMATERNIDADE "
                                   "N_VLRMATERNIDADE")
                                   .split(u' ');
  return c;
}

const QStringList& ColunasClonadasDependente() {
  // The birth date comes before the end dates it derives, so the copied dates stay.
  static const QStringList c = QStringLiteral(
                                   "IDDEPENDENTE DEPENDENTE PERMANENTE TIPO D_NASCIMENTO D_INSS "
                                   "D_IRRF D_RPPS DOCUMENTO CPF_DEP PENSIONISTA")
                                   .split(u' ');
  return c;
}

// Only the month record depends on the period; the personal row and the dependants are read by the
// bond's number alone. Each result may be empty, and the Clona functions then copy nothing from
// it.
ServidorAntigo LeServidorAntigo(bd::Conexao& con, const QString& idServidor,
                                const Periodo& periodo) {
  ServidorAntigo a;
  const bd::Parametros p = bd::Parametros(periodo)(QStringLiteral("UM"), idServidor);
  // MES and ANO here are the requested period itself, not columns of SERVIDORES, so the row tells
  // its period even when there is no month record. The casts give the bare parameters a type in
  // the select list.
  a.servidor =
      con.consultar(QStringLiteral("SELECT A.IDSERVIDOR, %1, CAST(:MES AS VARCHAR(2)) AS MES, "
                                   "CAST(:ANO AS VARCHAR(4)) AS ANO FROM SERVIDORES A "
                                   "WHERE A.IDSERVIDOR = :UM")
                        .arg(lista(ColunasClonadasServidor(), QStringLiteral("A"))),
                    p);
  a.mensal = con.consultar(QStringLiteral("SELECT M.IDSERVIDOR, M.MES, M.ANO, %1 FROM MENSAL M "
                                          "WHERE M.IDSERVIDOR = :UM AND M.MES = :MES AND "
                                          "M.ANO = :ANO")
                               .arg(lista(ColunasClonadasMensal(), QStringLiteral("M"))),
                           p);
  a.dependentes = con.consultar(QStringLiteral("SELECT D.IDSERVIDOR, %1 FROM DEPENDENTES D "
                                               "WHERE D.IDSERVIDOR = :UM ORDER BY D.IDDEPENDENTE")
                                    .arg(lista(ColunasClonadasDependente(), QStringLiteral("D"))),
                                {{QStringLiteral("UM"), idServidor}});
  return a;
}

// An unknown old number or a record that is not being edited leaves everything as it was, with no
// message.
void ClonaPessoal(const ServidorAntigo& antigo, cad::Conjunto& registro) {
  if (antigo.servidor.isEmpty() || !registro.editando()) return;
  copia(antigo.servidor.front(), ColunasClonadasServidor(), registro);
}

void ClonaMensal(const ServidorAntigo& antigo, cad::Conjunto& registro) {
  cad::Conjunto* mensal = registro.detalhe(kMensal);
  if (antigo.mensal.isEmpty() || !mensal) return;
  // An edit already under way is kept; otherwise an empty detail gets a new row and a filled one
  // has its first row altered.
  try {
    if (!mensal->editando()) {
      if (mensal->vazio()) {
        mensal->novo();
      } else {
        mensal->irPara(0);
        mensal->alterar();
      }
    }
  } catch (const std::exception& e) {
    // Without an edit there is nothing to copy into, so the step ends here and the caller can go
    // on.
    RegistraFalha(lcServidores, QStringLiteral("Clonagem do mensal"), e);
    return;
  }
  copia(antigo.mensal.front(), ColunasClonadasMensal(), *mensal);
}

void ClonaDependentes(const ServidorAntigo& antigo, cad::Conjunto& registro) {
  cad::Conjunto* dependentes = registro.detalhe(kDependentes);
  if (!dependentes) return;
  for (const bd::Linha& d : antigo.dependentes) {
    try {
      // A row still in edit is posted before a new one begins. If that post fails, the dependant
      // of this turn is skipped too.
      if (dependentes->editando()) dependentes->postar();
      dependentes->novo();
      // Refusals of single columns are absorbed inside copia, so the catch below deals with
      // failures to post or to begin a row.
      copia(d, ColunasClonadasDependente(), *dependentes);
      dependentes->postar();
    } catch (const std::exception& e) {
      RegistraFalha(lcServidores, QStringLiteral("Clonagem de dependente"), e);
      // A refused row left in edit would be posted again at the start of the next turn and make
      // that dependant fail as well.
      if (dependentes->editando()) dependentes->cancelar();
    }
  }
}

// Gives one entry per assignment column even when the period has no month record, so the caller
// always gets a complete set.
QVector<Lotacao> LotacaoDaFolha(bd::Conexao& con, const QString& idServidor,
                                const Periodo& periodo) {
  const auto linha = con.primeira(
      QStringLiteral("SELECT %1 FROM MENSAL M WHERE M.IDSERVIDOR = :ID AND M.MES = :MES AND "
                     "M.ANO = :ANO")
          .arg(lista(colunasLotacao(), QStringLiteral("M"))),
      bd::Parametros(periodo)(QStringLiteral("ID"), idServidor));
  QVector<Lotacao> r;
  for (const QString& c : colunasLotacao()) {
    const QString codigo = linha ? linha->valor(c).texto().trimmed() : QString();
    // Padding goes to the column's declared width: at width 4, "12" becomes "0012" and an empty
    // code "0000". A longer code is not cut.
    r.append({c, codigo.rightJustified(colunas::Largura(QStringLiteral("MENSAL"), c), u'0')});
  }
  return r;
}

// Unlike copia, this catches nothing: the first refusal goes to the caller, with the columns
// before it already set.
void CopiaLotacao(const QVector<Lotacao>& lotacao, cad::Conjunto& mensal) {
  for (const Lotacao& l : lotacao)
    mensal.definir(l.coluna, l.codigo);
}

}  // namespace srv
