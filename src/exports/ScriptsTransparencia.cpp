/*
 * Turns one payroll month into an SQL script that replaces that month in a web table. GeraScript
 * reads the rows through Le, sets apart the paid employees the selection leaves out, asks for
 * confirmation and only then writes the DELETE, the INSERT head and the value lists. The select
 * list, the Coluna positions, the fields of Leiaute and the value order of Registro depend on one
 * another, so a new column must be carried through all of them. The selection and the layouts are
 * built once and shared by later calls.
 */
#include "exports/ScriptsTransparencia.h"

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/SelecaoDeServidores.h"
#include "app/dados/Conexao.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"

namespace transparencia {

namespace {

const QString kTabela = QStringLiteral("SALARIOS_SUBSIDIOS");
constexpr int kLarguraColuna = 31;

// Who the scripts take: the month's active employees marked for transparency.
const arquivos::SelecaoDeServidores& SelecaoScripts() {
  // The query and the sorting of left-out rows in GeraScript must use this same selection, because
  // the columns it adds to the query are the ones read back from kDeixados on.
  static const arquivos::SelecaoDeServidores s(
      {}, {},
      {arquivos::Ativo(),
       arquivos::Marcado(QStringLiteral("TRANSPARENCIA"), QStringLiteral("para a Transparência"))});
  return s;
}

// The month's employees the scripts take, by name, and those paid that they leave out (told
// apart from column kDeixados on). The assignment is the month record's.
QString Consulta(Modelo modelo) {
  // Only SecretariaI needs the extra join: %1 picks the column that serves as the lotação, %2 the
  // join or nothing, %3 the columns that tell why a row is left out.
  const bool secretaria = modelo == Modelo::SecretariaI;
  const arquivos::Apelidos apelidos{{QStringLiteral("S"), QStringLiteral("A")},
                                    {QStringLiteral("M"), QStringLiteral("D")}};
  // The inner join on MENSAL drops employees without a record in the month, while the left joins
  // keep those whose position, function or work place is missing, with nulls in those columns.
  return QStringLiteral(
             "SELECT A.IDSERVIDOR, A.IDVINCULO, A.CPF, A.SERVIDOR, F.CARGO, G.FUNCAO, %1,"
             " D.N_BRUTO, D.N_DESCONTOS, D.N_LIQUIDO, %3"
             " FROM SERVIDORES A"
             " JOIN MENSAL D ON D.IDSERVIDOR = A.IDSERVIDOR AND D.MES = :MES AND D.ANO = :ANO"
             " LEFT JOIN LOCACOES E ON E.IDLOCACAO = D.IDLOCACAO"
             " LEFT JOIN CARGOS F ON F.IDCARGO = D.IDCARGO"
             " LEFT JOIN FUNCOES G ON G.IDFUNCAO = D.IDFUNCAO"
             "%2 WHERE ")
             .arg(secretaria ? QStringLiteral("I.SECRETARIA") : QStringLiteral("E.LOCACAO"),
                  secretaria ? QStringLiteral(
                                   " LEFT JOIN SECRETARIAS I ON I.IDSECRETARIA = E.IDSECRETARIA")
                             : QString(),
                  SelecaoScripts().colunasDosDeixados(apelidos)) +
         SelecaoScripts().ondeComDeixados(apelidos) +
         QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR");
}

// Positions in the select list of Consulta, in the same order. kDeixados must stay last, as the
// selection's own columns start there.
enum Coluna {
  kMatricula,
  kVinculo,
  kCpf,
  kNome,
  kCargo,
  kFuncao,
  kLotacao,
  kBruto,
  kDescontos,
  kLiquido,
  kDeixados
};

// The transaction lives only for this read, so it is not held open while GeraScript waits for the
// confirmation or writes the file.
bd::Linhas Le(bd::Conexao& con, Modelo modelo, const Periodo& periodo) {
  bd::Transacao t(con);
  return t.consultar(Consulta(modelo), periodo);
}

Dinheiro ouZero(const bd::Valor& v) {
  return v.nulo() ? Dinheiro() : v.dinheiro();
}

// A text of the script: every value, the quotes included, without accents.
arquivos::CampoLista Texto(const char* nome,
                           arquivos::Natureza natureza = arquivos::Natureza::Nenhuma) {
  // Fields of Natureza::Texto are optional because the left joins may bring no position, function
  // or work place.
  arquivos::CampoLista c = arquivos::campo(QString::fromLatin1(nome)).desacentuado();
  if (natureza != arquivos::Natureza::Nenhuma) c = c.de(natureza);
  return natureza == arquivos::Natureza::Texto ? c.opcional() : c;
}

// An amount: a number of the script, two decimals after a point, "-" in front of a negative one.
arquivos::CampoLista Quantia(const char* nome) {
  return arquivos::campo(QString::fromLatin1(nome))
      .de(arquivos::Decimal(u'.', arquivos::kDigitosDoCadastro, true));
}

arquivos::LeiauteLista Leiaute(Modelo modelo) {
  using arquivos::Natureza;
  // The order here is the column order of the INSERT and must match the values in Registro: 14
  // fields for model I, 12 for model II.
  QVector<arquivos::CampoLista> campos{
      Texto("MATRICULA"),
      Texto("MES"),
      Texto("ANO"),
      Texto("VINCULO"),
      Texto("CPF", Natureza::Cpf).escrito(arquivos::Saida::Pontuado),
      Texto("NOME", Natureza::Nome).chamado(QStringLiteral("nome"))};
  if (modelo == Modelo::II)
    campos << Texto("CARGO", Natureza::Texto);
  else
    campos << Texto("CARGO_EFETIVO", Natureza::Texto) << Texto("CARGO_COMISSAO", Natureza::Texto)
           << Texto("LOTACAO", Natureza::Texto);
  campos << Quantia("N_REMUNERACAO") << Quantia("N_ABONO") << Quantia("N_EVENTUAIS")
         << Quantia("N_DESCONTOS") << Quantia("N_LIQUIDO");
  return arquivos::LeiauteLista(modelo == Modelo::II ? QStringLiteral("Transparência Modelo II")
                                                     : QStringLiteral("Transparência Modelo I"),
                                arquivos::Formato::Sql, campos, arquivos::Gravidade::Aviso);
}

arquivos::RegistroLista Registro(const bd::Linha& l, Modelo modelo, const Periodo& periodo) {
  arquivos::RegistroLista r(LeiauteScript(modelo),
                            arquivos::Dono::Servidor(l[kMatricula].texto(), l[kNome].texto()));
  QStringList valores{l[kMatricula].texto(), periodo.mm(),    periodo.aaaa(),
                      l[kVinculo].texto(),   l[kCpf].texto(), l[kNome].texto()};
  if (modelo == Modelo::II)
    valores << l[kCargo].texto();
  else
    valores << l[kCargo].texto() << l[kFuncao].texto() << l[kLotacao].texto();
  // Index of the first amount: 9 in model I (six common values and three texts), 7 in model II
  // (six and one). The five amounts follow it, so model II fills 7 to 11.
  const qsizetype bruto = valores.size();
  // Empty places for the five amounts, so that the list has one value per field before valor fills
  // them by index.
  valores << QString() << QString() << QString() << QString() << QString();
  const auto total = [](const char* nome) {
    return arquivos::Referente::Total(QString::fromUtf8(nome));
  };
  // N_ABONO and N_EVENTUAIS have no source in the query and go out as a default Dinheiro.
  r.valores(valores)
      .valor(int(bruto), ouZero(l[kBruto]), total("bruto do mês"))
      .valor(int(bruto) + 1, Dinheiro(), total("abono"))
      .valor(int(bruto) + 2, Dinheiro(), total("eventuais"))
      .valor(int(bruto) + 3, ouZero(l[kDescontos]), total("descontos do mês"))
      .valor(int(bruto) + 4, ouZero(l[kLiquido]), total("líquido do mês"));
  return r;
}

}  // namespace

// Each model has its own file name, even the two that share a layout, so their scripts for one
// month can lie in the same folder.
QString NomeScript(Modelo modelo, const Periodo& periodo) {
  const char* parte = modelo == Modelo::LocacaoI      ? "Locacao_Modelo_I_"
                      : modelo == Modelo::SecretariaI ? "Secretaria_Modelo_I_"
                                                      : "Modelo_II_";
  return QStringLiteral("script_TransparenciaFolha_") + QString::fromLatin1(parte) +
         periodo.texto(Periodo::Forma::Junto) + QStringLiteral(".sql");
}

// Function statics, so the references and addresses handed out stay valid after the call.
// SecretariaI gets the layout of LocacaoI: the two differ only in where the query takes the
// lotação from.
const arquivos::LeiauteLista& LeiauteScript(Modelo modelo) {
  static const arquivos::LeiauteLista modeloI = Leiaute(Modelo::LocacaoI);
  static const arquivos::LeiauteLista modeloII = Leiaute(Modelo::II);
  return modelo == Modelo::II ? modeloII : modeloI;
}

QStringList ColunasScript(Modelo modelo) {
  QStringList colunas;
  for (const arquivos::CampoLista& c : LeiauteScript(modelo).campos())
    colunas << c.nome;
  return colunas;
}

// Month and year as the INSERT writes them: a web table that keeps them as text matches
// only the quoted form, and a second run must replace the month, not add it again.
QString LinhaDelete(const Periodo& periodo) {
  // The condition names no model, so running the script of one model also removes the month's rows
  // that another model inserted.
  return QStringLiteral("DELETE FROM ") + kTabela + QStringLiteral(" WHERE MES = ") +
         arquivos::LiteralSql(periodo.mm()) + QStringLiteral(" AND ANO = ") +
         arquivos::LiteralSql(periodo.aaaa()) + QLatin1Char(';');
}

QString CabecaInsert(Modelo modelo) {
  QStringList colunas;
  // The padding only aligns the text: "MES" gets 28 blanks in front. A name longer than the width
  // would be kept whole, not cut.
  for (const QString& c : ColunasScript(modelo))
    colunas << c.rightJustified(kLarguraColuna, QLatin1Char(' '));
  return QStringLiteral("INSERT INTO ") + kTabela + QLatin1Char('(') +
         colunas.join(QLatin1Char(',')) + QStringLiteral(") VALUES ");
}

qint64 LeScript(bd::Conexao& con, Modelo modelo, const Periodo& periodo) {
  // Counts left-out employees too, so it can exceed the number GeraScript answers.
  return Le(con, modelo, periodo).size();
}

int GeraScript(bd::Conexao& con, const QString& pasta, Modelo modelo, const Periodo& periodo,
               const ProgressoScript& progresso, arquivos::ListaProblemas* problemas) {
  arquivos::DeixadosDaSelecao deixados(SelecaoScripts());
  bd::Linhas linhas;
  // Rows the selection leaves out are remembered in deixados, with owner and period, and the
  // others are kept in query order.
  for (const bd::Linha& l : Le(con, modelo, periodo))
    if (!deixados.deixa(l, kDeixados, [&] {
          return std::pair(arquivos::Dono::Servidor(l[kMatricula].texto(), l[kNome].texto()),
                           periodo);
        }))
      linhas.append(l);
  // The total covers only the kept rows, and is announced before the confirmation is asked.
  if (progresso.inicio) progresso.inicio(int(linhas.size()));
  // Leaves before the file set exists, and `problemas` stays as the caller passed it.
  if (progresso.confirma && !progresso.confirma()) return -1;
  ConjuntoArquivos arquivo(pasta);
  arquivo.novo(NomeScript(modelo, periodo));
  arquivo.linha(LinhaDelete(periodo));
  // An INSERT without rows would not run: a month without employees only deletes.
  if (!linhas.isEmpty()) arquivo.linha(CabecaInsert(modelo));
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const bool ultima = i + 1 == linhas.size();
    const arquivos::RegistroLista r = Registro(linhas[i], modelo, periodo);
    if (arquivo.aceita(r))
      arquivo.linha(QStringLiteral("( ") + r.textos().join(QStringLiteral("  , ")) +
                    QStringLiteral("  )") + QLatin1Char(ultima ? ';' : ','));
    // Called for each kept row whether or not it was accepted, so the steps add up to the total
    // given to inicio.
    if (progresso.passo) progresso.passo();
  }
  arquivo.confirma();
  if (problemas) {
    *problemas = arquivo.problemas();
    // Must follow the assignment above, which replaces the whole list and would discard the
    // left-out employees if they were named first.
    deixados.nomeia(*problemas);
  }
  return int(linhas.size());
}

}  // namespace transparencia
