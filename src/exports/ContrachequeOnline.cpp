#include "exports/ContrachequeOnline.h"

#include <QFileInfo>
#include <QHash>
#include <optional>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/SelecaoDeServidores.h"
#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uExtenso.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "exports/DocumentosExportacao.h"

namespace contracheque {

namespace {

const QString kTabela = QStringLiteral("retornos");
// Between two values of a row.
const QString kSeparador = QStringLiteral("  , ");

using arquivos::campo;
using arquivos::CampoLista;
using arquivos::Natureza;
using arquivos::Saida;

// Every value of the script, the quotes included, is without accents.
CampoLista Texto(const char* nome, Natureza natureza = Natureza::Nenhuma) {
  CampoLista c = campo(QString::fromLatin1(nome)).desacentuado();
  if (natureza != Natureza::Nenhuma) c = c.de(natureza);
  return natureza == Natureza::Texto ? c.opcional() : c;
}
CampoLista Numero(const char* nome) {
  return campo(QString::fromLatin1(nome)).comoNumero();
}
// An amount: a number of the script, two decimals after a point, "-" in front of a negative one.
CampoLista Quantia(const char* nome) {
  return campo(QString::fromLatin1(nome))
      .de(arquivos::Decimal(u'.', arquivos::kDigitosDoCadastro, true));
}

// The columns of the employee, the event and the running totals: both models write these
// values the same way, in this order.
QVector<CampoLista> Comuns() {
  return {Texto("rg", Natureza::Texto),
          Texto("pis_pasep", Natureza::Pis)
              .escrito(Saida::Guardado)
              .opcional()
              .chamado(QStringLiteral("PIS")),
          Texto("servidor", Natureza::Nome).chamado(QStringLiteral("nome")),
          Texto("cargo", Natureza::Texto), Texto("locacao", Natureza::Texto),
          campo(QStringLiteral("admissao"))
              .emData(QStringLiteral("yyyy/MM/dd"))
              .opcional(QStringLiteral("//")),
          Texto("regime", Natureza::Texto), Texto("centro_custo", Natureza::Texto),
          Texto("banco", Natureza::Texto),
          // Agency and account with their check digits, as the page shows them.
          Texto("agencia", Natureza::Texto), Texto("conta", Natureza::Texto), Texto("rubrica"),
          Texto("descricao", Natureza::Texto), Texto("a_i"), Texto("referencia"),
          Quantia("proventos"), Quantia("descontos"), Quantia("total_proventos"),
          Quantia("total_descontos")};
}

// The employee's login on the site: two people under one CPF would each read the other's
// payslip, so that refuses the script even though the rest is only named.
CampoLista Login(const char* nome) {
  return Texto(nome, Natureza::Cpf)
      .escrito(Saida::Pontuado)
      .chamado(QStringLiteral("CPF"))
      .chaveDaPessoa(arquivos::Gravidade::Recusa);
}

arquivos::LeiauteLista Layout(Modelo modelo) {
  QVector<CampoLista> campos;
  if (modelo == Modelo::Portal) {
    campos << Login("cpf") << Numero("ano") << Numero("mes") << Texto("cnpj") << Texto("codigoua")
           << Numero("item") << Texto("matricula") << Texto("i_cnpj") << Texto("mat_ant")
           << Texto("cpf_a", Natureza::Cpf).escrito(Saida::Pontuado).chamado(QStringLiteral("CPF"))
           << Comuns() << Quantia("m_consignavel") << Quantia("total_liquido")
           << Texto("total_extenso") << Texto("nome_prefeitura") << Texto("topo_linha_01")
           << Texto("topo_linha_02") << Numero("ultima") << Texto("obs");
  } else {
    campos << Login("cpf") << Numero("ano") << Numero("mes") << Numero("item") << Texto("matricula")
           << Comuns() << Quantia("total_liquido") << Quantia("m_consignavel");
  }
  return arquivos::LeiauteLista(modelo == Modelo::Portal ? QStringLiteral("Holerites portal")
                                                         : QStringLiteral("Contracheque on-line"),
                                arquivos::Formato::Sql, campos, arquivos::Gravidade::Aviso);
}

// Employees active in the month whose register row publishes the payslip and whose month
// record's cost centre belongs to the unit.
constexpr const char* kSelecao =
    " FROM SERVIDORES A"
    " JOIN MENSAL D ON D.IDSERVIDOR = A.IDSERVIDOR AND D.MES = :MES AND D.ANO = :ANO"
    " LEFT JOIN VINCULO V ON V.IDVINCULO = A.IDVINCULO"
    " LEFT JOIN BANCOS B ON B.IDBANCO = A.IDBANCO"
    " LEFT JOIN LOCACOES L ON L.IDLOCACAO = D.IDLOCACAO"
    " LEFT JOIN CARGOS C ON C.IDCARGO = D.IDCARGO"
    " LEFT JOIN CENTROS H ON H.IDCENTRO = D.IDCENTRO";
// Who a script takes: the employees active in the month, marked for the online payslip, whose
// month record's cost centre is of the unit (the cost-centre script: of the chosen centres). A
// paid employee left out is named at the end (one without a unit is in no unit's script).
const arquivos::SelecaoDeServidores& SelecaoDe(Modelo modelo) {
  static const QVector<arquivos::Juncao> juncoes{arquivos::CentroDoMes()};
  static const QVector<arquivos::Condicao> condicoes{
      arquivos::Ativo(),
      arquivos::Marcado(QStringLiteral("HOLERITE"), QStringLiteral("para o Holerite ON-Line")),
      arquivos::DaUnidade()};
  static const arquivos::SelecaoDeServidores unidade(juncoes, {}, condicoes);
  static const arquivos::SelecaoDeServidores centros(
      juncoes,
      {QStringLiteral("{M}.IDCENTRO IN (:CENTRO1, :CENTRO2, :CENTRO3, :CENTRO4, :CENTRO5, "
                      ":CENTRO6, :CENTRO7)")},
      condicoes,
      QStringLiteral("Servidores dos centros de custo pagos no período que não estão no arquivo:"));
  return modelo == Modelo::Centros ? centros : unidade;
}
// The payslip lines: entries of the month with an amount above zero.
constexpr const char* kLinhas =
    " JOIN FINANCEIRO F ON F.IDSERVIDOR = A.IDSERVIDOR AND F.MES = D.MES AND F.ANO = D.ANO"
    " AND F.N_VALOR > 0"
    " LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO";
constexpr const char* kTemLinha =
    " AND EXISTS (SELECT 1 FROM FINANCEIRO G WHERE G.IDSERVIDOR = A.IDSERVIDOR"
    " AND G.MES = D.MES AND G.ANO = D.ANO AND G.N_VALOR > 0)";

const arquivos::Apelidos kApelidos{{QStringLiteral("S"), QStringLiteral("A")},
                                   {QStringLiteral("M"), QStringLiteral("D")},
                                   {QStringLiteral("C"), QStringLiteral("H")}};

QString Condicao(const Pedido& p) {
  return QStringLiteral(" WHERE ") + SelecaoDe(p.modelo).onde(kApelidos);
}
QString Ordem(const Pedido& p) {
  return p.modelo == Modelo::Portal ? QStringLiteral(" ORDER BY A.IDSERVIDOR")
                                    : QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR");
}

bd::Parametros Parametros(const Pedido& p) {
  bd::Parametros par = bd::Parametros(p.periodo)(QStringLiteral("CODIGO_UA"), p.unidade.codigo)(
      QStringLiteral("CNPJ_UA"), p.unidade.cnpj);
  if (p.modelo == Modelo::Centros)
    for (int i = 0; i < 7; ++i)
      par(QStringLiteral("CENTRO%1").arg(i + 1),
          i < p.centros.size() ? p.centros.at(i) : QStringLiteral("0000"));
  return par;
}

// The payslip lines of the selected employees, each employee's lines together, and those of
// the employees paid in the month that the script leaves out (told apart from column
// kDeixados on).
constexpr int kDeixados = 24;
QString SqlDasLinhas(const Pedido& p) {
  const arquivos::SelecaoDeServidores& selecao = SelecaoDe(p.modelo);
  return QStringLiteral(
             "SELECT A.IDSERVIDOR, A.CPF, A.RG, A.PISPASEP, A.SERVIDOR, C.CARGO, L.LOCACAO,"
             " A.D_ADMISSAO, V.VINCULO, H.CENTRO, B.BANCO, A.BANCO_AGENCIA, A.BANCO_AGENCIA_DIGITO,"
             " A.BANCO_CONTA, A.BANCO_CONTA_DIGITO, F.IDEVENTO, E.EVENTO, F.AUTOMATICA,"
             " F.REFERENCIA, F.TIPO, F.N_VALOR, E.CONSIGNAVEL, E.DEDUZCONSIG, E.CONSIGNADO, ") +
         selecao.colunasDosDeixados(kApelidos) + QString::fromLatin1(kSelecao) +
         QString::fromLatin1(kLinhas) + QStringLiteral(" WHERE ") +
         selecao.ondeComDeixados(kApelidos) + Ordem(p) + QStringLiteral(", F.IDEVENTO");
}

QString Juntos(const QString& a, const QString& b) {
  return a + QLatin1Char('-') + b;
}

// The cost centre is left out of the portal when the body's options say so; a body without the
// options table or its row publishes it.
bool TiraCentroDeCusto(bd::Transacao& t) {
  const bd::Valor existe = t.conexao().valor(
      QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'OPCOES'"));
  if (existe.inteiro() == 0) return false;
  const auto linha = t.conexao().primeira(QStringLiteral("SELECT FIRST 1 TIRACCUSTO FROM OPCOES"));
  return linha && linha->valor(0).texto() == QLatin1String("S");
}

// What the running totals are, as a problem with one names it.
const arquivos::Referente kTotais[] = {
    arquivos::Referente::Total(QStringLiteral("total dos proventos")),
    arquivos::Referente::Total(QStringLiteral("total dos descontos")),
    arquivos::Referente::Total(QStringLiteral("total líquido")),
    arquivos::Referente::Total(QStringLiteral("margem consignável"))};

// The running values of one employee's payslip.
struct Acumulado {
  int item = 0;
  Dinheiro proventos, descontos, base, consignado;
  Dinheiro liquido() const { return proventos - descontos; }
  Dinheiro margem() const { return Margem(base, consignado); }
};

// Writes the rows of the statement: each row is closed by "," once the next one arrives and
// the last by ";". A row's values wait as they are and are written straight into the file.
class Escritor {
 public:
  explicit Escritor(ConjuntoArquivos& destino) : destino_(destino) {}
  void linha(const QString& texto) { destino_.linha(texto); }
  void registro(const arquivos::RegistroLista& r) {
    if (!destino_.aceita(r)) return;
    if (pendente_) escrevePendente(u"  ),");
    pendente_ = r.textos();
  }
  void termina() {
    if (pendente_) escrevePendente(u"  );");
  }

 private:
  void escrevePendente(QStringView fim) { destino_.linha(u"( ", *pendente_, kSeparador, fim); }

  ConjuntoArquivos& destino_;
  std::optional<QStringList> pendente_;
};

}  // namespace

const arquivos::LeiauteLista& Leiaute(Modelo modelo) {
  static const arquivos::LeiauteLista geral = Layout(Modelo::Geral);
  static const arquivos::LeiauteLista portal = Layout(Modelo::Portal);
  return modelo == Modelo::Portal ? portal : geral;
}

const arquivos::LeiauteLista& LeiauteUnidade() {
  static const arquivos::LeiauteLista l(
      QStringLiteral("Unidade autônoma"), arquivos::Formato::Sql,
      {Texto("codigo"),
       Texto("cnpj", Natureza::Cnpj).escrito(Saida::Guardado).chamado(QStringLiteral("CNPJ")),
       Texto("nome")},
      arquivos::Gravidade::Aviso);
  return l;
}

const arquivos::LeiauteLista& LeiauteOrgao() {
  static const arquivos::LeiauteLista l(
      QStringLiteral("Órgão do portal"), arquivos::Formato::Sql,
      {Texto("nome"),
       Texto("cnpj", Natureza::Cnpj).escrito(Saida::Guardado).chamado(QStringLiteral("CNPJ"))},
      arquivos::Gravidade::Aviso);
  return l;
}

arquivos::Catalogo Leiautes() {
  return {{QStringLiteral("Contracheque on-line"), nullptr, &Leiaute(Modelo::Geral)},
          {QStringLiteral("Holerites portal"), nullptr, &Leiaute(Modelo::Portal)},
          {QStringLiteral("Contracheque on-line"), nullptr, &LeiauteUnidade()},
          {QStringLiteral("Holerites portal"), nullptr, &LeiauteOrgao()}};
}

Unidade UnidadeDaLista(const arquivos::UnidadeAutonoma& u) {
  return {u.id, u.nome, u.codigo, u.cnpj};
}

QString NomeArquivo(const Periodo& periodo, const QString& nomeUnidade) {
  return QStringLiteral("script_") + periodo.texto(Periodo::Forma::Junto) + QLatin1Char('_') +
         SomenteLetras(nomeUnidade) + QStringLiteral(".sql");
}

QStringList Colunas(Modelo modelo) {
  QStringList nomes;
  for (const CampoLista& c : Leiaute(modelo).campos())
    nomes << c.nome;
  return nomes;
}

QString Valor(Dinheiro valor) {
  return arquivos::Escrito(Quantia("valor").quantia.value(), valor);
}

QString LinhaDelete(const Pedido& p) {
  QString linha = QStringLiteral("DELETE FROM ") + kTabela + QStringLiteral(" WHERE mes = ") +
                  p.periodo.mm() + QStringLiteral(" AND ano = ") + p.periodo.aaaa();
  if (p.modelo == Modelo::Portal) {
    linha += QStringLiteral(" AND substring(i_cnpj,1,25) = ") +
             arquivos::LiteralSql(p.unidade.cnpj + QStringLiteral(" - ") + p.unidade.codigo);
  }
  return linha + QLatin1Char(';');
}

QString CabecaInsert(Modelo modelo) {
  const QStringList colunas = Colunas(modelo);
  QString linha = QStringLiteral("INSERT INTO ") + kTabela + QStringLiteral(" (");
  for (qsizetype i = 0; i + 1 < colunas.size(); ++i)
    linha += (colunas.at(i) + QLatin1Char(',')).leftJustified(39);
  return linha + colunas.last() + QStringLiteral(") VALUES ");
}

Dinheiro Margem(Dinheiro base, Dinheiro consignado) {
  if (base.centavos() <= 0) return {};
  // 30% brought to cents once, halves away from zero (the base is positive here).
  const Dinheiro trinta = Dinheiro::deCentavos((base.centavos() * 30 + 50) / 100);
  const Dinheiro margem = trinta - consignado;
  return margem.centavos() > 0 ? margem : Dinheiro();
}

int GeraScript(bd::Conexao& con, const QString& pasta, const Pedido& p, const Passo& passo,
               arquivos::ListaProblemas* problemas) {
  // Month and year stand unquoted in the script: only a period, which is digits.
  if (!p.periodo.valido())
    throw ErroFolha(QStringLiteral("Período inválido para o script: %1/%2")
                        .arg(p.periodo.mm(), p.periodo.aaaa()));
  const bool portal = p.modelo == Modelo::Portal;
  bd::Transacao t(con);
  const bool semCentro = portal && TiraCentroDeCusto(t);
  const QString sql = SqlDasLinhas(p);
  bd::Comando cmd(con, sql);
  cmd.definir(Parametros(p));
  bd::Cursor c = cmd.abrir(t);

  ConjuntoArquivos destino(pasta);
  destino.novo(NomeArquivo(p.periodo, p.unidade.nome));
  // The unit's CNPJ chooses its employees and, on the portal, its rows of the shared table;
  // the body's identity is printed on each portal payslip: each checked once, as the
  // register's.
  arquivos::RegistroLista unidade(
      LeiauteUnidade(), exportacao::DonoDaUnidade(exportacao::kOndeUnidades, p.unidade.codigo));
  unidade.valores({p.unidade.codigo, p.unidade.cnpj, p.unidade.nome});
  destino.aceita(unidade);
  arquivos::RegistroLista orgao(LeiauteOrgao(), arquivos::Dono::Cadastro(exportacao::kOndeOrgao));
  if (portal) {
    orgao.valores({p.orgao.nome, p.orgao.cnpj});
    destino.aceita(orgao);
  }

  Escritor escritor(destino);
  escritor.linha(LinhaDelete(p));
  const QString iCnpj = p.unidade.cnpj + QStringLiteral(" - ") + p.unidade.codigo +
                        QStringLiteral(" - ") + p.unidade.nome;
  const QString topo1 = p.orgao.endereco + QStringLiteral(" Bairro: ") + p.orgao.bairro +
                        QStringLiteral(" CEP: ") + p.orgao.cep + QLatin1Char(' ') + p.orgao.cidade +
                        QLatin1Char('-') + p.orgao.uf + QStringLiteral("  Fone: ") +
                        p.orgao.telefone;

  const int iUltima = portal ? Leiaute(p.modelo).indice(QStringLiteral("ultima")) : -1;
  // One employee's rows are kept until his last line is known: the portal repeats his line
  // count on each of them.
  QList<arquivos::RegistroLista> linhas;
  int funcionarios = 0;
  bool cabeca = false;
  auto fechaFuncionario = [&] {
    if (linhas.isEmpty()) return;
    if (!cabeca) {
      escritor.linha(CabecaInsert(p.modelo));
      cabeca = true;
    }
    const QString ultima = QString::number(linhas.size());
    for (arquivos::RegistroLista& r : linhas) {
      if (portal) r.valor(iUltima, ultima);
      escritor.registro(r);
    }
    linhas.clear();
    ++funcionarios;
    if (passo) passo();
  };

  // Each column's place in the row.
  QHash<QString, int> colunas;
  for (const CampoLista& f : Leiaute(p.modelo).campos())
    colunas.insert(f.nome, int(colunas.size()));
  const auto coluna = [&](const char* nome) { return colunas.value(QString::fromLatin1(nome)); };
  const int iItem = coluna("item"), iRubrica = coluna("rubrica"), iDescricao = coluna("descricao"),
            iAI = coluna("a_i"), iReferencia = coluna("referencia"),
            iExtenso = portal ? coluna("total_extenso") : -1;
  const int iProventos = coluna("proventos"), iDescontos = coluna("descontos"),
            iTotalProventos = coluna("total_proventos"),
            iTotalDescontos = coluna("total_descontos"), iLiquido = coluna("total_liquido"),
            iMargem = coluna("m_consignavel");

  const QDate fimDoMes = p.periodo.ultimoDia();
  // The employee's columns, each looked up once.
  struct {
    int cpf, ano, mes, matricula, rg, pis, servidor, cargo, locacao, regime, centro, banco, agencia,
        conta, cnpj, codigoUa, iCnpj, cpfA, prefeitura, topo1, topo2, obs;
  } const dele{coluna("cpf"),
               coluna("ano"),
               coluna("mes"),
               coluna("matricula"),
               coluna("rg"),
               coluna("pis_pasep"),
               coluna("servidor"),
               coluna("cargo"),
               coluna("locacao"),
               coluna("regime"),
               coluna("centro_custo"),
               coluna("banco"),
               coluna("agencia"),
               coluna("conta"),
               coluna("cnpj"),
               coluna("codigoua"),
               coluna("i_cnpj"),
               coluna("cpf_a"),
               coluna("nome_prefeitura"),
               coluna("topo_linha_01"),
               coluna("topo_linha_02"),
               coluna("obs")};
  const QString topo2 = QStringLiteral("CNPJ : ") + p.orgao.cnpj;
  const QString obs = QStringLiteral("OBS");
  // The employee's values, the same on each of his lines, are read and checked once, on the
  // record every line of his starts from.
  const auto doServidor = [&](const QString& id) {
    QStringList valores(colunas.size());
    valores[dele.cpf] = c.texto(1);
    valores[dele.ano] = p.periodo.aaaa();
    valores[dele.mes] = p.periodo.mm();
    valores[dele.matricula] = id;
    valores[dele.rg] = c.texto(2);
    valores[dele.pis] = c.texto(3);
    valores[dele.servidor] = c.texto(4);
    valores[dele.cargo] = c.texto(5);
    valores[dele.locacao] = c.texto(6);
    valores[dele.regime] = c.texto(8);
    valores[dele.centro] = semCentro ? QString() : c.texto(9);
    valores[dele.banco] = c.texto(10);
    valores[dele.agencia] = Juntos(c.texto(11), c.texto(12));
    valores[dele.conta] = Juntos(c.texto(13), c.texto(14));
    if (portal) {
      valores[dele.cnpj] = p.unidade.cnpj;
      valores[dele.codigoUa] = p.unidade.codigo;
      valores[dele.iCnpj] = iCnpj;
      valores[dele.cpfA] = c.texto(1);
      valores[dele.prefeitura] = p.orgao.nome;
      valores[dele.topo1] = topo1;
      valores[dele.topo2] = topo2;
      valores[dele.obs] = obs;
      // "ultima" is given once the employee's last line is known.
    }
    arquivos::RegistroLista r(Leiaute(p.modelo), arquivos::Dono::Servidor(id, c.texto(4)));
    r.valores(valores);
    const QDate admissao = c.nulo(7) ? QDate() : c.data(7);
    r.data(QStringLiteral("admissao"), admissao);
    // A payslip of an employee admitted after the month is named.
    destino.problemas().anota(r.dono(), arquivos::AdmitidoDepois(admissao, fimDoMes),
                              arquivos::Gravidade::Aviso);
    return r;
  };

  // The net in words, on every portal line: the same amounts come back line after line (equal
  // salaries), so each is written out once.
  QHash<qint64, QString> extensos;
  const auto extenso = [&](Dinheiro liquido) {
    if (extensos.size() > 50000) extensos.clear();
    auto i = extensos.find(liquido.centavos());
    if (i == extensos.end())
      i = extensos.insert(liquido.centavos(),
                          QStringLiteral("( ") + ValorPorExtenso(liquido) + QStringLiteral(" )"));
    return *i;
  };
  QString atual;
  Acumulado a;
  std::optional<arquivos::RegistroLista> servidor;
  arquivos::DeixadosDaSelecao deixados(SelecaoDe(p.modelo));
  while (c.proximo()) {
    if (deixados.deixa(c, kDeixados, [&] {
          return std::pair(arquivos::Dono::Servidor(c.texto(0), c.texto(4)), p.periodo);
        }))
      continue;
    const QString id = c.texto(0);
    if (id != atual) {
      fechaFuncionario();
      atual = id;
      a = Acumulado();
      servidor = doServidor(id);
    }
    ++a.item;
    const Dinheiro valor = c.dinheiro(20);
    const QString tipo = c.texto(19);
    Dinheiro credito, debito;
    if (tipo == QLatin1String("C")) {
      credito = valor;
      a.proventos += valor;
    } else if (tipo == QLatin1String("D")) {
      debito = valor;
      a.descontos += valor;
    }
    const bool sim[] = {c.texto(21) == QLatin1String("S"), c.texto(22) == QLatin1String("S"),
                        c.texto(23) == QLatin1String("S")};
    if (sim[0]) a.base += valor;
    if (sim[1] && !sim[2]) a.base -= valor;
    if (sim[1] && sim[2]) a.consignado += valor;

    arquivos::RegistroLista r = *servidor;
    r.valor(iItem, QString::number(a.item));
    r.valor(iRubrica, c.texto(15));
    r.valor(iDescricao, c.texto(16));
    r.valor(iAI, c.texto(17));
    r.valor(iReferencia, c.texto(18));
    if (portal) r.valor(iExtenso, extenso(a.liquido()));
    const arquivos::Referente doEvento = arquivos::Referente::Evento(c.texto(15), c.texto(16));
    r.valor(iProventos, credito, doEvento);
    r.valor(iDescontos, debito, doEvento);
    r.valor(iTotalProventos, a.proventos, kTotais[0]);
    r.valor(iTotalDescontos, a.descontos, kTotais[1]);
    r.valor(iLiquido, a.liquido(), kTotais[2]);
    r.valor(iMargem, a.margem(), kTotais[3]);
    linhas.append(std::move(r));
  }
  fechaFuncionario();
  escritor.termina();
  destino.confirma();
  if (problemas) {
    *problemas = destino.problemas();
    deixados.nomeia(*problemas);
  }
  return funcionarios;
}

qint64 LeLinhas(bd::Conexao& con, const Pedido& p) {
  bd::Transacao t(con);
  bd::Comando cmd(con, SqlDasLinhas(p));
  cmd.definir(Parametros(p));
  bd::Cursor c = cmd.abrir(t);
  qint64 linhas = 0;
  while (c.proximo()) {
    for (int i = 0; i < c.quantidadeColunas(); ++i)
      (void)c.valor(i);
    ++linhas;
  }
  return linhas;
}

QString SqlFuncionarios(Modelo modelo) {
  Pedido p;
  p.modelo = modelo;
  QString sql = QStringLiteral(
                    "SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.D_ADMISSAO, V.VINCULO, C.CARGO,"
                    " D.MES, D.ANO") +
                QString::fromLatin1(kSelecao) + Condicao(p);
  if (modelo == Modelo::Portal) sql += QString::fromLatin1(kTemLinha);
  return sql + Ordem(p);
}

QList<QPair<QString, QString>> ValoresDosParametros(const Pedido& p) {
  QList<QPair<QString, QString>> valores;
  const bd::Parametros parametros = Parametros(p);
  for (const auto& [nome, valor] : parametros.itens())
    valores.append({nome, valor.texto()});
  return valores;
}

QList<Funcionario> Funcionarios(bd::Conexao& con, const Pedido& p) {
  bd::Transacao t(con);
  bd::Comando cmd(con, SqlFuncionarios(p.modelo));
  cmd.definir(Parametros(p));
  bd::Cursor c = cmd.abrir(t);
  QList<Funcionario> lista;
  while (c.proximo())
    lista.append({c.texto(0), c.texto(1), c.texto(2), c.texto(4), c.texto(5), c.texto(6),
                  c.texto(7), c.valor(3).nulo() ? QDate() : c.valor(3).data()});
  return lista;
}

}  // namespace contracheque
