#include "exports/Transparencia.h"

#include <functional>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/SelecaoDeServidores.h"
#include "app/dados/Conexao.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uFormatacao.h"
#include "exports/TextoExportacao.h"

namespace transparencia {

namespace {

using arquivos::campo;
using arquivos::Natureza;
using arquivos::Saida;

const arquivos::Apelidos kApelidos{{QStringLiteral("S"), QStringLiteral("A")},
                                   {QStringLiteral("M"), QStringLiteral("B")}};

// Who the monthly file takes: the month's active employees with a positive net pay; the
// transparency flag plays no part.
const arquivos::SelecaoDeServidores& SelecaoMensal() {
  static const arquivos::SelecaoDeServidores s(
      {}, {},
      {arquivos::Ativo(),
       {QStringLiteral("{M}.N_LIQUIDO > 0"),
        {QStringLiteral("{M}.N_LIQUIDO")},
        [](const QVector<bd::Valor>& v) {
          return v.value(0).nulo() ? QStringLiteral("sem líquido")
                                   : QStringLiteral("líquido ") +
                                         FormataNumero(kMascaraDinheiro, v.value(0).dinheiro());
        }}});
  return s;
}

// Who the yearly file takes, in each monthly payroll 01 to 12: the employees active in it and
// marked for transparency.
const arquivos::SelecaoDeServidores& SelecaoAnual() {
  static const arquivos::SelecaoDeServidores s(
      {}, {},
      {arquivos::Ativo(),
       arquivos::Marcado(QStringLiteral("TRANSPARENCIA"), QStringLiteral("para a Transparência"))},
      QStringLiteral("Servidores pagos no ano que não estão no arquivo:"));
  return s;
}

// The month's employees the file takes, and those paid that it leaves out (from column
// kDeixados on, they are told apart).
constexpr int kDeixadosMensal = 6;
QString Mensal() {
  return QStringLiteral(
             "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR), A.CPF, B.IDCARGO, C.CARGO, B.N_LIQUIDO, ") +
         SelecaoMensal().colunasDosDeixados(kApelidos) +
         QStringLiteral(
             " FROM SERVIDORES A"
             " JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
             " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO WHERE ") +
         SelecaoMensal().ondeComDeixados(kApelidos) + QStringLiteral(" ORDER BY 2, 1");
}

// Each monthly payroll 01 to 12 of the year, month by month, likewise.
constexpr int kDeixadosAnual = 11;
QString Anual() {
  return QStringLiteral(
             "SELECT A.SERVIDOR, A.CPF, D.CARGO, I.LOCACAO, B.N_BRUTO, B.N_DESCONTOS, B.N_LIQUIDO,"
             " A.IDVINCULO, B.ANO, B.MES, A.IDSERVIDOR, ") +
         SelecaoAnual().colunasDosDeixados(kApelidos) +
         QStringLiteral(
             " FROM SERVIDORES A"
             " JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.ANO = :ANO"
             " LEFT JOIN CARGOS D ON D.IDCARGO = B.IDCARGO"
             " LEFT JOIN LOCACOES I ON I.IDLOCACAO = B.IDLOCACAO"
             " WHERE B.MES IN ('01', '02', '03', '04', '05', '06', '07', '08', '09', '10', '11', "
             "'12') AND ") +
         SelecaoAnual().ondeComDeixados(kApelidos) +
         QStringLiteral(" ORDER BY B.MES, A.SERVIDOR, A.IDSERVIDOR");
}

// The rows of the employees the file takes; those it leaves out go to `deixados`.
bd::Linhas Tomados(const bd::Linhas& linhas, int primeira, int matricula, int nome,
                   const std::function<Periodo(const bd::Linha&)>& periodo,
                   arquivos::DeixadosDaSelecao& deixados) {
  bd::Linhas r;
  r.reserve(linhas.size());
  for (const bd::Linha& l : linhas)
    if (!deixados.deixa(l, primeira, [&] {
          return std::pair(arquivos::Dono::Servidor(l[matricula].texto(), l[nome].texto()),
                           periodo(l));
        }))
      r.append(l);
  return r;
}

bd::Linhas LeLinhasMensal(bd::Conexao& con, const Periodo& periodo) {
  if (!periodo.mensal()) return {};
  bd::Transacao t(con);
  return t.consultar(Mensal(), periodo);
}

bd::Linhas LeLinhasAnual(bd::Conexao& con, const QString& ano) {
  bd::Transacao t(con);
  return t.consultar(Anual(), {{QStringLiteral("ANO"), ano}});
}

Dinheiro ouZero(const bd::Valor& v) {
  return v.nulo() ? Dinheiro() : v.dinheiro();
}

// The amounts: two decimals, "-" in front of a negative one; the monthly file with a comma, the
// yearly one with a point.
arquivos::CampoLista valor(const char* nome, QChar separador) {
  return campo(QString::fromLatin1(nome))
      .de(arquivos::Decimal(separador, arquivos::kDigitosDoCadastro, true));
}

// What the amounts are of: the month record's totals.
arquivos::Referente doMes(const char* total) {
  return arquivos::Referente::Total(QString::fromUtf8(total));
}

arquivos::RegistroLista RegistroMensal(const bd::Linha& l) {
  arquivos::RegistroLista r(LeiauteMensal(), arquivos::Dono::Servidor(l[0].texto(), l[1].texto()));
  r.valores({l[0].texto(), l[1].texto(), l[2].texto(), l[3].texto(), l[4].texto(), {}})
      .valor(5, l[5].dinheiro(), doMes("líquido do mês"));
  return r;
}

arquivos::RegistroLista RegistroAnual(const bd::Linha& l) {
  arquivos::RegistroLista r(LeiauteAnual(), arquivos::Dono::Servidor(l[10].texto(), l[0].texto()));
  r.valores({l[0].texto(),
             l[1].texto(),
             l[2].texto(),
             l[3].texto(),
             {},
             {},
             {},
             {},
             {},
             l[7].texto(),
             l[8].texto(),
             l[9].texto(),
             l[10].texto()})
      .valor(4, ouZero(l[4]), doMes("bruto do mês"))
      .valor(5, Dinheiro(), doMes("abono"))
      .valor(6, Dinheiro(), doMes("eventuais"))
      .valor(7, ouZero(l[5]), doMes("descontos do mês"))
      .valor(8, ouZero(l[6]), doMes("líquido do mês"));
  return r;
}

}  // namespace

const arquivos::LeiauteLista& LeiauteMensal() {
  static const arquivos::LeiauteLista l(
      QStringLiteral("Transparência mensal"), arquivos::Formato::PlanilhaAoFim,
      {campo(QStringLiteral("MATRICULA")),
       campo(QStringLiteral("NOME")).de(Natureza::Nome).chamado(QStringLiteral("nome")),
       campo(QStringLiteral("CPF")).de(Natureza::Cpf).escrito(Saida::Mascarado),
       campo(QStringLiteral("IDCARGO")),
       campo(QStringLiteral("CARGO")).de(Natureza::Texto).opcional(), valor("N_LIQUIDO", u',')},
      arquivos::Gravidade::Aviso);
  return l;
}

// Its field names are the file's header.
const arquivos::LeiauteLista& LeiauteAnual() {
  static const arquivos::LeiauteLista l(
      QStringLiteral("Transparência anual"), arquivos::Formato::PlanilhaEntre,
      {campo(QStringLiteral("NOME")).de(Natureza::Nome).chamado(QStringLiteral("nome")),
       campo(QStringLiteral("CPF")).de(Natureza::Cpf).escrito(Saida::Pontuado),
       campo(QStringLiteral("CARGO")).de(Natureza::Texto).opcional(),
       campo(QStringLiteral("LOCACAO")).de(Natureza::Texto).opcional(),
       valor("N_REMUNERACAO", u'.'), valor("N_ABONO", u'.'), valor("N_EVENTUAIS", u'.'),
       valor("N_DESCONTOS", u'.'), valor("N_LIQUIDO", u'.'), campo(QStringLiteral("VINCULO")),
       campo(QStringLiteral("ANO")), campo(QStringLiteral("MES")),
       campo(QStringLiteral("MATRICULA"))},
      arquivos::Gravidade::Aviso);
  return l;
}

QStringList ItensMes() {
  QStringList itens;
  for (int m = 1; m <= 12; ++m)
    itens << exportacao::MesComNome(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
  itens << QString();
  return itens;
}

QString NomeMensal(const QString& item) {
  return QStringLiteral("TRANSPARENCIA_") + item + QStringLiteral(".csv");
}

QString NomeAnual(const QString& ano) {
  return QStringLiteral("TransparenciaFolha_") + ano + QStringLiteral(".csv");
}

int GeraMensal(bd::Conexao& con, const QString& pasta, const Periodo& periodo,
               const Progresso& progresso, arquivos::ListaProblemas* problemas) {
  arquivos::DeixadosDaSelecao deixados(SelecaoMensal());
  const bd::Linhas linhas = Tomados(
      LeLinhasMensal(con, periodo), kDeixadosMensal, 0, 1,
      [&periodo](const bd::Linha&) { return periodo; }, deixados);
  if (progresso.inicio) progresso.inicio(int(linhas.size()));
  ConjuntoArquivos arquivo(pasta);
  arquivo.novo(NomeMensal(exportacao::MesComNome(periodo.mm())));
  for (const bd::Linha& l : linhas) {
    arquivo.linha(RegistroMensal(l));
    if (progresso.passo) progresso.passo();
  }
  arquivo.confirma();
  if (problemas) {
    *problemas = arquivo.problemas();
    deixados.nomeia(*problemas);
  }
  return int(linhas.size());
}

int GeraAnual(bd::Conexao& con, const QString& pasta, const QString& ano,
              const Progresso& progresso, arquivos::ListaProblemas* problemas) {
  arquivos::DeixadosDaSelecao deixados(SelecaoAnual());
  const bd::Linhas linhas = Tomados(
      LeLinhasAnual(con, ano), kDeixadosAnual, 10, 0,
      [](const bd::Linha& l) { return Periodo::LeCampos(l[9].texto(), l[8].texto()); }, deixados);
  if (progresso.inicio) progresso.inicio(int(linhas.size()));
  ConjuntoArquivos arquivo(pasta);
  arquivo.novo(NomeAnual(ano));
  arquivo.linha(LeiauteAnual().cabecalho());
  for (const bd::Linha& l : linhas) {
    const arquivos::RegistroLista r = RegistroAnual(l);
    arquivo.linha(r);
    if (progresso.linha && !r.problemas().temRecusa()) progresso.linha(r.textos());
    if (progresso.passo) progresso.passo();
  }
  arquivo.confirma();
  if (problemas) {
    *problemas = arquivo.problemas();
    deixados.nomeia(*problemas);
  }
  return int(linhas.size());
}

qint64 LeMensal(bd::Conexao& con, const Periodo& periodo) {
  return LeLinhasMensal(con, periodo).size();
}

qint64 LeAnual(bd::Conexao& con, const QString& ano) {
  return LeLinhasAnual(con, ano).size();
}

}  // namespace transparencia
