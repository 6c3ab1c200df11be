#include "exports/Siope.h"

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/SelecaoDeServidores.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Leituras.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"
#include "exports/TextoExportacao.h"

namespace siope {

namespace {

using arquivos::campo;
using arquivos::Natureza;
using exportacao::DinheiroCompacto;

const QString kTitulo =
    QStringLiteral("T;Dados Gerais \\ Remuneração dos Profissionais de Educação");
// Fifteen empty fields close every title line.
const QString kFimTitulo = QString(15, QLatin1Char(';'));

// Who the file takes: of the employees whose month record's cost centre has a FUNDEB share of
// 40 or 60 (the fund pays them), those active in the month whose month's career plan is marked
// for SIOPE. A paid employee of such a centre left out is named at the end.
const arquivos::SelecaoDeServidores& SelecaoSiope() {
  static const arquivos::SelecaoDeServidores s(
      {arquivos::PlanoDoMes(), arquivos::CentroDoMes()},
      {QStringLiteral("{C}.SIOPE IN ('40', '60')")},
      {arquivos::Ativo(),
       {QStringLiteral("{P}.SIOPE = 'S'"),
        {QStringLiteral("{M}.IDPCCS"), QStringLiteral("{P}.SIOPE")},
        [](const QVector<bd::Valor>& v) {
          const QString pccs = v.value(0).nulo() ? QString() : v.value(0).texto().trimmed();
          const QString marca = v.value(1).nulo() ? QString() : v.value(1).texto().trimmed();
          if (pccs.isEmpty()) return QStringLiteral("sem PCCS");
          return marca.isEmpty()
                     ? QStringLiteral("PCCS %1 não marcado para o SIOPE").arg(pccs)
                     : QStringLiteral("PCCS %1 marcado %2 para o SIOPE").arg(pccs, marca);
        }}},
      QStringLiteral("Servidores de centros de custo do FUNDEB pagos no bimestre que não estão "
                     "no arquivo:"));
  return s;
}

const arquivos::Apelidos kApelidos{{QStringLiteral("S"), QStringLiteral("A")},
                                   {QStringLiteral("M"), QStringLiteral("B")},
                                   {QStringLiteral("P"), QStringLiteral("E")},
                                   {QStringLiteral("C"), QStringLiteral("H")}};

// One month's professionals, and those paid in a FUNDEB centre that the file leaves out (told
// apart from column kDeixados on). The base salary is the entry of the lowest event code among
// the events marked for SIOPE.
QString Selecao(const char* mes) {
  return QStringLiteral(
             "SELECT B.MES, A.CPF, A.SERVIDOR, COALESCE(A.SIOPE_CODIGOLOCAL, '99999999'),"
             " C.DESCRICAO, COALESCE(D.N_CARGA_HORARIA, 20), E.I_TIPOCATEGORIA, F.TIPO,"
             " E.I_CODIGOCATEGORIA, G.CATEGORIA, A.IDVINCULO,"
             " (SELECT FIRST 1 COALESCE(X.N_VALOR, 0) FROM FINANCEIRO X"
             "  JOIN EVENTOS Y ON Y.IDEVENTO = X.IDEVENTO"
             "  WHERE X.IDSERVIDOR = A.IDSERVIDOR AND X.MES = B.MES AND X.ANO = B.ANO"
             "  AND Y.SIOPE = 'S' ORDER BY X.IDEVENTO, X.TIPO),"
             " H.SIOPE, B.N_BRUTO, A.IDSERVIDOR, %2"
             " FROM SERVIDORES A"
             " JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = %1 AND B.ANO = :ANO"
             " LEFT JOIN SIOPE_LOCALEXERCICIO C"
             "  ON C.CODIGO = COALESCE(A.SIOPE_CODIGOLOCAL, '99999999')"
             " LEFT JOIN CARGOS D ON D.IDCARGO = B.IDCARGO"
             " LEFT JOIN PCCS E ON E.IDPCCS = B.IDPCCS"
             " LEFT JOIN CATEGORIATIPO F ON F.I_TIPO = E.I_TIPOCATEGORIA"
             " LEFT JOIN CATEGORIACODIGO G ON G.I_CODIGO = E.I_CODIGOCATEGORIA"
             " LEFT JOIN CENTROS H ON H.IDCENTRO = B.IDCENTRO WHERE ")
             .arg(QString::fromLatin1(mes), SelecaoSiope().colunasDosDeixados(kApelidos)) +
         SelecaoSiope().ondeComDeixados(kApelidos);
}

// The first month's rows before the second's; within a month by name, then registration.
QString Consulta() {
  return Selecao(":MES1") + QStringLiteral(" UNION ALL ") + Selecao(":MES2") +
         QStringLiteral(" ORDER BY 1, 3, 15");
}

enum Coluna {
  kMes,
  kCpf,
  kServidor,
  kLocal,
  kDescricaoLocal,
  kCargaHoraria,
  kTipo,
  kNomeTipo,
  kCategoria,
  kNomeCategoria,
  kVinculo,
  kSalarioBase,
  kFundeb,
  kBruto,
  kMatricula,
  kDeixados,
};

bd::Linhas Le(bd::Conexao& con, const QString& item, const QString& ano) {
  const Meses meses = MesesDoBimestre(item);
  if (meses.primeiro.isEmpty()) return {};
  bd::Transacao t(con);
  return t.consultar(Consulta(), {{QStringLiteral("MES1"), meses.primeiro},
                                  {QStringLiteral("MES2"), meses.segundo},
                                  {QStringLiteral("ANO"), ano}});
}

// The amounts, from SALARIO_BASE on: at most two decimals after a comma, "-" in front of a
// negative one.
constexpr int kCampoSalarioBase = 14;
arquivos::CampoLista valor(const char* nome) {
  return campo(QString::fromLatin1(nome))
      .de(arquivos::DecimalCompacta(arquivos::kDigitosDoCadastro));
}

QString Inteiro(const bd::Valor& v) {
  return v.nulo() ? QString() : QString::number(v.inteiro());
}

// The item line: its values as the register stands; the file makes the rest.
arquivos::RegistroLista RegistroItem(const bd::Linha& l, int numero) {
  const Regime regime = RegimeDoVinculo(l[kVinculo].texto());
  const Dinheiro bruto = l[kBruto].dinheiro();
  const bool quarenta = l[kFundeb].texto() == QLatin1String("40");
  arquivos::RegistroLista r(LeiauteItem(),
                            arquivos::Dono::Servidor(l[kMatricula].texto(), l[kServidor].texto()));
  // The month record's month, written without its leading zero ("3"); one that is no month
  // refuses the file, naming the employee.
  QString problema;
  const auto mes = leitura::LeMes(l[kMes].texto().trimmed(), leitura::Meses::DaFolha, &problema);
  if (!mes)
    throw ErroFolha(QStringLiteral("Servidor %1 (%2), registro mensal: %3")
                        .arg(l[kMatricula].texto(), l[kServidor].texto(), problema));
  r.valores({
      QStringLiteral("I"),
      QString::number(numero),
      QString::number(*mes),
      l[kCpf].texto(),
      l[kServidor].texto(),
      l[kLocal].texto(),
      l[kDescricaoLocal].texto(),
      DinheiroCompacto(l[kCargaHoraria].dinheiro()),
      Inteiro(l[kTipo]),
      l[kNomeTipo].texto(),
      Inteiro(l[kCategoria]),
      l[kNomeCategoria].texto(),
      regime.codigo,
      regime.descricao,
      {},
      {},
      {},
      {},
      {},
  });
  const arquivos::Referente doBruto = arquivos::Referente::Total(QStringLiteral("bruto do mês"));
  r.valor(kCampoSalarioBase, l[kSalarioBase].nulo() ? Dinheiro() : l[kSalarioBase].dinheiro(),
          arquivos::Referente::Total(QStringLiteral("salário-base")))
      .valor(kCampoSalarioBase + 1, quarenta ? Dinheiro() : bruto, doBruto)
      .valor(kCampoSalarioBase + 2, quarenta ? bruto : Dinheiro(), doBruto)
      .valor(kCampoSalarioBase + 3, Dinheiro(),
             arquivos::Referente::Total(QStringLiteral("outras remunerações")))
      .valor(kCampoSalarioBase + 4, bruto, doBruto);
  return r;
}

QString TituloMes(const QString& mes) {
  return kTitulo + QStringLiteral(" \\ ") + exportacao::MesComNome(mes) + kFimTitulo;
}

}  // namespace

const arquivos::LeiauteLista& LeiauteItem() {
  static const arquivos::LeiauteLista l(
      QStringLiteral("SIOPE item"), arquivos::Formato::ProgramaEntre,
      {campo(QStringLiteral("C1")), campo(QStringLiteral("NUMERO")).comoNumero(),
       campo(QStringLiteral("MES")).comoNumero(),
       // SIOPE identifies the professional by his CPF.
       campo(QStringLiteral("CPF")).de(Natureza::Cpf).chaveDaPessoa(),
       campo(QStringLiteral("SERVIDOR")).de(Natureza::Nome).chamado(QStringLiteral("nome")),
       campo(QStringLiteral("SIOPE_CODIGOLOCAL")),
       campo(QStringLiteral("SIOPELOCALEXERCICIO")).de(Natureza::Texto).opcional(),
       campo(QStringLiteral("CARGA_HORARIA")).comoNumero(),
       campo(QStringLiteral("I_TIPOCATEGORIA")).comoNumero(),
       campo(QStringLiteral("TIPOCATEGORIA")).de(Natureza::Texto).opcional(),
       campo(QStringLiteral("I_CODIGOCATEGORIA")).comoNumero(),
       campo(QStringLiteral("CATEGORIA_SIOPE")).de(Natureza::Texto).opcional(),
       campo(QStringLiteral("CODIGO_REGIME")), campo(QStringLiteral("DESCRICAO_REGIME")),
       valor("SALARIO_BASE"), valor("REMUNERACAO_60"), valor("REMUNERACAO_40"),
       valor("REMUNERACAO_OUTRAS"), valor("SALARIO_BRUTO")},
      arquivos::Gravidade::Aviso);
  return l;
}

QStringList ItensBimestre() {
  QStringList itens;
  for (int b = 1; b <= 6; ++b)
    itens << QStringLiteral("%1 - Bimestre").arg(b, 2, 10, QLatin1Char('0'));
  itens << QString();
  return itens;
}

Meses MesesDoBimestre(const QString& item) {
  const QString b = item.left(2);
  if (item.size() < 2 || b < QLatin1String("01") || b > QLatin1String("06")) return {};
  const int primeiro = 2 * b.toInt() - 1;
  return {QStringLiteral("%1").arg(primeiro, 2, 10, QLatin1Char('0')),
          QStringLiteral("%1").arg(primeiro + 1, 2, 10, QLatin1Char('0'))};
}

QString NomeArquivo(const QString& item) {
  return QStringLiteral("SIOPE_") + item + QStringLiteral(".csv");
}

Regime RegimeDoVinculo(const QString& vinculo) {
  bool numero = false;
  const int codigo = vinculo.trimmed().toInt(&numero);
  const QString temporario = QStringLiteral("Temporário");
  const QString alheia = QStringLiteral("Profissional da Educação em Atividade Alheia à MDE");
  switch (numero ? codigo : 0) {
    case 1:
      return {QStringLiteral("1"), QStringLiteral("Efetivo")};
    case 2:
      return {QStringLiteral("3"), temporario};
    case 3:
      return {QStringLiteral("2"), temporario};
    case 4:
    case 5:
      return {QStringLiteral("4"), alheia};
    case 6:
      return {QStringLiteral("3"), QStringLiteral("Outros")};
    default:
      return {QStringLiteral("4"), QStringLiteral("Outros")};
  }
}

int GeraSiope(bd::Conexao& con, const QString& pasta, const QString& item, const QString& ano,
              const std::function<void(int)>& total, const Passo& passo,
              arquivos::ListaProblemas* problemas) {
  const Meses meses = MesesDoBimestre(item);
  arquivos::DeixadosDaSelecao deixados(SelecaoSiope());
  bd::Linhas linhas;
  for (const bd::Linha& l : Le(con, item, ano))
    if (!deixados.deixa(l, kDeixados, [&] {
          return std::pair(arquivos::Dono::Servidor(l[kMatricula].texto(), l[kServidor].texto()),
                           Periodo::LeCampos(l[kMes].texto(), ano));
        }))
      linhas.append(l);
  if (total) total(int(linhas.size()));
  ConjuntoArquivos arquivo(pasta);
  arquivo.novo(NomeArquivo(item));
  arquivo.linha(kTitulo + kFimTitulo);
  // With no bimester chosen there is no month to title.
  if (!meses.primeiro.isEmpty()) arquivo.linha(TituloMes(meses.primeiro));
  bool segundoTitulado = meses.segundo.isEmpty();
  int numero = 0;
  for (const bd::Linha& l : linhas) {
    if (!segundoTitulado && l[kMes].texto() == meses.segundo) {
      arquivo.linha(TituloMes(meses.segundo));
      segundoTitulado = true;
    }
    const arquivos::RegistroLista r = RegistroItem(l, numero++);
    // Nineteen cells joined by ";", nothing after the last.
    arquivo.linha(r);
    if (passo) passo();
  }
  if (!segundoTitulado) arquivo.linha(TituloMes(meses.segundo));
  arquivo.confirma();
  if (problemas) {
    *problemas = arquivo.problemas();
    deixados.nomeia(*problemas);
  }
  return numero;
}

qint64 LeSiope(bd::Conexao& con, const QString& item, const QString& ano) {
  return Le(con, item, ano).size();
}

}  // namespace siope
