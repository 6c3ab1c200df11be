#include "exports/ScriptsTransparencia.h"

#include "app/arquivos/CpfArquivo.h"
#include "app/dados/Conexao.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "exports/DocumentosExportacao.h"
#include "exports/TextoExportacao.h"

namespace transparencia {

namespace {

const QString kTabela = QStringLiteral("SALARIOS_SUBSIDIOS");
constexpr int kLarguraColuna = 31;

// The month's active employees marked for transparency, by name. The assignment is the
// month record's.
QString Consulta(Modelo modelo) {
  const bool secretaria = modelo == Modelo::SecretariaI;
  return QStringLiteral(
             "SELECT A.IDSERVIDOR, A.IDVINCULO, A.CPF, A.SERVIDOR, F.CARGO, G.FUNCAO, %1,"
             " D.N_BRUTO, D.N_DESCONTOS, D.N_LIQUIDO"
             " FROM SERVIDORES A"
             " JOIN MENSAL D ON D.IDSERVIDOR = A.IDSERVIDOR AND D.MES = :MES AND D.ANO = :ANO"
             " LEFT JOIN LOCACOES E ON E.IDLOCACAO = D.IDLOCACAO"
             " LEFT JOIN CARGOS F ON F.IDCARGO = D.IDCARGO"
             " LEFT JOIN FUNCOES G ON G.IDFUNCAO = D.IDFUNCAO"
             "%2"
             " WHERE D.SITUACAO = 'ATIVO' AND A.TRANSPARENCIA = 'S'"
             " ORDER BY A.SERVIDOR, A.IDSERVIDOR")
      .arg(secretaria ? QStringLiteral("I.SECRETARIA") : QStringLiteral("E.LOCACAO"),
           secretaria
               ? QStringLiteral(" LEFT JOIN SECRETARIAS I ON I.IDSECRETARIA = E.IDSECRETARIA")
               : QString());
}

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
  kLiquido
};

bd::Linhas Le(bd::Conexao& con, Modelo modelo, const QString& mes, const QString& ano) {
  bd::Transacao t(con);
  return t.consultar(Consulta(modelo),
                     {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
}

QString Valor(const bd::Valor& v) {
  return (v.nulo() ? Dinheiro() : v.dinheiro()).textoSimples();
}

QString LinhaValores(const bd::Linha& l, Modelo modelo, const QString& mes, const QString& ano) {
  QStringList valores{TextoSql(l[kMatricula].texto()),
                      TextoSql(mes),
                      TextoSql(ano),
                      TextoSql(l[kVinculo].texto()),
                      TextoSql(arquivos::CpfPontuado(l[kCpf].texto())),
                      TextoSql(l[kNome].texto())};
  if (modelo == Modelo::II) {
    valores << TextoSql(l[kCargo].texto());
  } else {
    valores << TextoSql(l[kCargo].texto()) << TextoSql(l[kFuncao].texto())
            << TextoSql(l[kLotacao].texto());
  }
  const QString zero = Dinheiro().textoSimples();
  valores << Valor(l[kBruto]) << zero << zero << Valor(l[kDescontos]) << Valor(l[kLiquido]);
  return QStringLiteral("( ") + valores.join(QStringLiteral("  , ")) + QStringLiteral("  )");
}

}  // namespace

QString NomeScript(Modelo modelo, const QString& mes, const QString& ano) {
  const char* parte = modelo == Modelo::LocacaoI      ? "Locacao_Modelo_I_"
                      : modelo == Modelo::SecretariaI ? "Secretaria_Modelo_I_"
                                                      : "Modelo_II_";
  return QStringLiteral("script_TransparenciaFolha_") + QString::fromLatin1(parte) + mes + ano +
         QStringLiteral(".sql");
}

QStringList ColunasScript(Modelo modelo) {
  QStringList colunas{QStringLiteral("MATRICULA"), QStringLiteral("MES"), QStringLiteral("ANO"),
                      QStringLiteral("VINCULO"),   QStringLiteral("CPF"), QStringLiteral("NOME")};
  if (modelo == Modelo::II)
    colunas << QStringLiteral("CARGO");
  else
    colunas << QStringLiteral("CARGO_EFETIVO") << QStringLiteral("CARGO_COMISSAO")
            << QStringLiteral("LOTACAO");
  colunas << QStringLiteral("N_REMUNERACAO") << QStringLiteral("N_ABONO")
          << QStringLiteral("N_EVENTUAIS") << QStringLiteral("N_DESCONTOS")
          << QStringLiteral("N_LIQUIDO");
  return colunas;
}

// Month and year as the INSERT writes them: a web table that keeps them as text matches
// only the quoted form, and a second run must replace the month, not add it again.
QString LinhaDelete(const QString& mes, const QString& ano) {
  return QStringLiteral("DELETE FROM ") + kTabela + QStringLiteral(" WHERE MES = ") +
         TextoSql(mes) + QStringLiteral(" AND ANO = ") + TextoSql(ano) + QLatin1Char(';');
}

QString CabecaInsert(Modelo modelo) {
  QStringList colunas;
  for (const QString& c : ColunasScript(modelo))
    colunas << c.rightJustified(kLarguraColuna, QLatin1Char(' '));
  return QStringLiteral("INSERT INTO ") + kTabela + QLatin1Char('(') +
         colunas.join(QLatin1Char(',')) + QStringLiteral(") VALUES ");
}

QString TextoSql(const QString& texto) {
  QString t = TiraAcentos(texto);
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return exportacao::LiteralSql(t);
}

qint64 LeScript(bd::Conexao& con, Modelo modelo, const QString& mes, const QString& ano) {
  return Le(con, modelo, mes, ano).size();
}

int GeraScript(bd::Conexao& con, const QString& pasta, Modelo modelo, const QString& mes,
               const QString& ano, const ProgressoScript& progresso,
               exportacao::Pendencias* pendencias) {
  const bd::Linhas linhas = Le(con, modelo, mes, ano);
  if (progresso.inicio) progresso.inicio(int(linhas.size()));
  if (progresso.confirma && !progresso.confirma()) return -1;
  exportacao::ArquivoTexto arquivo(pasta, NomeScript(modelo, mes, ano));
  arquivo.linha(LinhaDelete(mes, ano));
  // An INSERT without rows would not run: a month without employees only deletes.
  if (!linhas.isEmpty()) arquivo.linha(CabecaInsert(modelo));
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const bool ultima = i + 1 == linhas.size();
    if (pendencias)
      pendencias->cpf(linhas[i][kMatricula].texto(), linhas[i][kNome].texto(),
                      linhas[i][kCpf].texto());
    arquivo.linha(LinhaValores(linhas[i], modelo, mes, ano) + QLatin1Char(ultima ? ';' : ','));
    if (progresso.passo) progresso.passo();
  }
  arquivo.conclui();
  return int(linhas.size());
}

}  // namespace transparencia
