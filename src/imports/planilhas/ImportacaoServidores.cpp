#include "imports/planilhas/ImportacaoServidores.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <unordered_map>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "rules/ReservaFolha.h"

namespace importacoes {

namespace {

constexpr int kLarguraCodigo = 4;
constexpr int kLarguraAgencia = 5;
constexpr int kLarguraConta = 12;
constexpr int kAnoInicialClasse = 0;
constexpr int kAnoFinalClasse = 35;
const QString kReferencia = QStringLiteral("0001");
const QDate kDataReferencia(2019, 7, 1);

const QString kMascaraCpf = QStringLiteral("###.###.###-##");
const QString kMascaraPis = QStringLiteral("###.#####.##.#");

QString digitos(const QString& texto, int tamanho) {
  return ZerosAEsquerda(SomenteNumeros(texto), tamanho);
}

bd::Valor data(const QString& celula) {
  return bd::Valor(DataDaCelula(celula));
}

// The agency or account: the cell cut to the column, less its last character, "0" in front
// up to the column; the check digit is the cell's last character. Both empty for an empty cell.
void separaDigito(Campos& c, const QString& celula, int largura, const QString& coluna,
                  const QString& colunaDigito) {
  if (celula.isEmpty()) return;
  c.append({coluna, ZerosAEsquerda(celula.left(largura).chopped(1), largura)});
  c.append({colunaDigito, celula.right(1)});
}

class Linha {
 public:
  Linha(const planilha::PlanilhaCsv& p, int linha) : p_(p), linha_(linha) {}
  QString operator()(const char* coluna) const {
    return p_.celula(linha_, QString::fromLatin1(coluna));
  }
  QString codigo(const char* coluna) const {
    return CodigoDaCelula((*this)(coluna), kLarguraCodigo, linha_, QString::fromLatin1(coluna),
                          QStringLiteral("código inválido"));
  }

 private:
  const planilha::PlanilhaCsv& p_;
  int linha_;
};

Campos cadastro(const Linha& l) {
  Campos c = {
      {QStringLiteral("CPF"), AplicaMascara(digitos(l("A"), 11), kMascaraCpf)},
      {QStringLiteral("SERVIDOR"), TiraAcentos(l("C"))},
      {QStringLiteral("D_NASCIMENTO"), data(l("D"))},
      {QStringLiteral("RG"), l("F")},
      {QStringLiteral("D_RG"), data(l("H"))},
      {QStringLiteral("CARTEIRA_PROFISSIONAL"), ZerosAEsquerda(l("J"), 7)},
      {QStringLiteral("CARTEIRA_SERIE"), ZerosAEsquerda(l("K"), 5)},
      {QStringLiteral("PISPASEP"), AplicaMascara(digitos(l("L"), 11), kMascaraPis)},
      {QStringLiteral("TITULO"), ZerosAEsquerda(l("M"), 20)},
      {QStringLiteral("TITULOZONA"), ZerosAEsquerda(l("N"), 4)},
      {QStringLiteral("TITULOSECAO"), ZerosAEsquerda(l("O"), 4)},
      {QStringLiteral("PAI"), TiraAcentos(l("P"))},
      {QStringLiteral("MAE"), TiraAcentos(l("Q"))},
      {QStringLiteral("RGUF"), l("S")},
      {QStringLiteral("UF"), l("S")},
      {QStringLiteral("ENDERECO"), l("U")},
      {QStringLiteral("NUMERO"), l("V")},
      {QStringLiteral("COMPLEMENTO"), l("W")},
      {QStringLiteral("BAIRRO"), l("Y")},
      {QStringLiteral("IDVINCULO"), l("AE")},
      {QStringLiteral("IDBANCO"), ZerosAEsquerda(l("AH"), 5)},
      {QStringLiteral("BANCO_OPERACAO"), ZerosAEsquerda(l("AK"), 3)},
      {QStringLiteral("CARTEIRA_UF"), l("AN")},
      {QStringLiteral("D_ADMISSAO"), data(l("AP"))},
  };
  separaDigito(c, l("AI"), kLarguraAgencia, QStringLiteral("BANCO_AGENCIA"),
               QStringLiteral("BANCO_AGENCIA_DIGITO"));
  separaDigito(c, l("AJ"), kLarguraConta, QStringLiteral("BANCO_CONTA"),
               QStringLiteral("BANCO_CONTA_DIGITO"));
  return c;
}

// Inserts rows into the tables, each text cut to its column's width as the database declares
// it; one prepared statement per table and column list.
class Insercoes {
 public:
  explicit Insercoes(bd::Transacao& t) : t_(t) {
    for (const bd::Linha& l : t.consultar(QStringLiteral(
             "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), "
             "F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
             "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE F.RDB$CHARACTER_LENGTH IS NOT NULL "
             "AND RF.RDB$RELATION_NAME IN ('SERVIDORES', 'MENSAL', 'CARGOS', 'PCCS', "
             "'CLASSES', 'REFERENCIAS', 'CENTROS', 'LOCACOES')")))
      larguras_.insert(l[0].texto(), int(l[1].inteiro()));
  }

  void insere(const QString& tabela, const Campos& campos) {
    QStringList colunas, marcas;
    bd::Parametros p;
    for (const auto& [coluna, valor] : campos) {
      colunas << coluna;
      marcas << u':' + coluna;
      const int largura = larguras_.value(tabela + u'.' + coluna, -1);
      if (valor.tipo() == bd::Valor::Tipo::Texto && largura >= 0)
        p(coluna, valor.texto().left(largura));
      else
        p(coluna, valor);
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    auto& c = comandos_[sql];
    if (!c) c = std::make_unique<bd::Comando>(t_.conexao(), sql);
    c->definir(p);
    c->executar(t_);
  }

 private:
  bd::Transacao& t_;
  QHash<QString, int> larguras_;
  std::unordered_map<QString, std::unique_ptr<bd::Comando>> comandos_;
};

QSet<QString> chaves(bd::Transacao& t, const QString& sql, const bd::Parametros& p = {}) {
  QSet<QString> s;
  for (const bd::Linha& l : t.consultar(sql, p)) {
    QStringList partes;
    for (int i = 0; i < l.quantidade(); ++i)
      partes << l[i].texto();
    s.insert(partes.join(u'|'));
  }
  return s;
}

// Inserts unless the key was met before; true when inserted.
bool primeiro(QSet<QString>& vistos, const QString& chave) {
  if (vistos.contains(chave)) return false;
  vistos.insert(chave);
  return true;
}

}  // namespace

QString AplicaMascara(const QString& valor, const QString& mascara) {
  QString r;
  qsizetype i = 0;
  for (QChar m : mascara) {
    if (m != u'#') {
      r += m;
    } else {
      r += i < valor.size() ? valor[i] : QChar(u'0');
      ++i;
    }
  }
  if (i < valor.size()) r += valor.mid(i);
  return r;
}

QList<ServidorLido> LeServidores(const planilha::PlanilhaCsv& p) {
  QList<ServidorLido> lidos;
  for (int linha = 2; linha <= p.ultimaLinha(); ++linha) {
    const Linha l(p, linha);
    ServidorLido s;
    s.linha = linha;
    s.servidor = MatriculaDaCelula(l("B"), linha, u"B");
    s.cadastro = cadastro(l);
    s.cargo = l.codigo("AS");
    s.nomeCargo = l("AU");
    s.centro = l.codigo("BJ");
    s.nomeCentro = l("BK");
    s.locacao = l.codigo("BR");
    s.nomeLocacao = l("BS");
    const auto salario = ValorDosDigitos(l("BT"));
    if (!salario) RecusaCelula(linha, u"BT", QStringLiteral("salário inválido"), l("BT"));
    s.salario = *salario;
    lidos << s;
  }
  return lidos;
}

ResultadoServidores GravaServidores(bd::Conexao& conexao, const QList<ServidorLido>& lidos,
                                    const SessaoServidores& sessao, const Progresso& progresso) {
  ResultadoServidores r;
  const regras::ReservaFolha reserva(conexao, sessao.mes, sessao.ano, Trabalho::PlanilhaServidores);
  bd::Transacao t(conexao);
  for (const QString& tabela : kCadastrosEsvaziados)
    t.executar(QStringLiteral("DELETE FROM ") + tabela);
  QSet<QString> servidores, cargos, centros, locacoes;
  QSet<QString> mensais =
      chaves(t, QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = :MES AND ANO = :ANO"),
             {{QStringLiteral("MES"), sessao.mes}, {QStringLiteral("ANO"), sessao.ano}});
  QSet<QString> classes = chaves(t, QStringLiteral("SELECT IDPCCS, IDCLASSE FROM CLASSES"));
  QSet<QString> referencias =
      chaves(t, QStringLiteral("SELECT IDPCCS, IDCLASSE, IDREFERENCIA FROM REFERENCIAS"));
  Insercoes insercoes(t);
  const QString decimo = sessao.decimoAniversario ? QStringLiteral("S") : QStringLiteral("N");
  const QString s = QStringLiteral("S"), n = QStringLiteral("N");
  int feitos = 0;
  for (const ServidorLido& l : lidos) {
    if (primeiro(servidores, l.servidor)) {
      Campos c = l.cadastro;
      c << std::pair{QStringLiteral("IDSERVIDOR"), bd::Valor(l.servidor)}
        << std::pair{QStringLiteral("CIDADE"), bd::Valor(sessao.cidade)}
        << std::pair{QStringLiteral("NATURALIDADE"), bd::Valor(sessao.cidade)}
        << std::pair{QStringLiteral("NATURALIDADEUF"), bd::Valor(sessao.uf)};
      for (const char* vazio : {"DDD_FONE", "FONE", "DDD_CELULAR", "CELULAR", "EMAIL"})
        c << std::pair{QString::fromLatin1(vazio), bd::Valor(QStringLiteral(""))};
      for (const char* sim : {"RAIS", "DIRF", "SEFIP", "SICAP", "DECIMO"})
        c << std::pair{QString::fromLatin1(sim), bd::Valor(s)};
      c << std::pair{QStringLiteral("IDESCOLARIDADE"), bd::Valor(QStringLiteral("1"))};
      insercoes.insere(QStringLiteral("SERVIDORES"), c);
      ++r.servidores;
    }
    if (primeiro(mensais, l.servidor)) {
      Campos c = {{QStringLiteral("IDSERVIDOR"), l.servidor},
                  {QStringLiteral("MES"), sessao.mes},
                  {QStringLiteral("ANO"), sessao.ano},
                  {QStringLiteral("IDCARGO"), l.cargo},
                  {QStringLiteral("IDPCCS"), l.cargo},
                  {QStringLiteral("IDLOCACAO"), l.locacao},
                  {QStringLiteral("IDCENTRO"), l.centro},
                  {QStringLiteral("PREVIDENCIA"), QStringLiteral("2")},
                  {QStringLiteral("LANCA_SALARIO"), s},
                  {QStringLiteral("TIPOBENEFICIO"), QStringLiteral("")},
                  {QStringLiteral("SITUACAOFUNCIONAL"), QStringLiteral("TRABALHANDO")},
                  {QStringLiteral("DECIMO_ANIV"), decimo},
                  {QStringLiteral("I_DIASMATERNIDADE"), 0}};
      for (const char* nao :
           {"DESCONTA_IRRF", "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO", "LANCA_TRIENIO",
            "LANCA_QUINQUENIO", "LANCA_DECENIO", "LANCA_FUNCAO", "FGTS"})
        c << std::pair{QString::fromLatin1(nao), bd::Valor(n)};
      for (const char* zero :
           {"N_BRUTO", "N_DESCONTOS", "N_LIQUIDO", "N_FALTAS", "N_VLRMATERNIDADE"})
        c << std::pair{QString::fromLatin1(zero), bd::Valor(Dinheiro())};
      insercoes.insere(QStringLiteral("MENSAL"), c);
    }
    if (primeiro(cargos, l.cargo)) {
      insercoes.insere(QStringLiteral("CARGOS"), {{QStringLiteral("IDCARGO"), l.cargo},
                                                  {QStringLiteral("CARGO"), l.nomeCargo}});
      insercoes.insere(QStringLiteral("PCCS"), {{QStringLiteral("IDPCCS"), l.cargo},
                                                {QStringLiteral("PCCS"), l.nomeCargo}});
    }
    if (primeiro(classes, l.cargo + u'|' + l.cargo))
      insercoes.insere(QStringLiteral("CLASSES"),
                       {{QStringLiteral("IDPCCS"), l.cargo},
                        {QStringLiteral("IDCLASSE"), l.cargo},
                        {QStringLiteral("CLASSE"), l.nomeCargo},
                        {QStringLiteral("I_ANO_INICIAL"), kAnoInicialClasse},
                        {QStringLiteral("I_ANO_FINAL"), kAnoFinalClasse}});
    if (primeiro(referencias, l.cargo + u'|' + l.cargo + u'|' + kReferencia))
      insercoes.insere(QStringLiteral("REFERENCIAS"),
                       {{QStringLiteral("IDPCCS"), l.cargo},
                        {QStringLiteral("IDCLASSE"), l.cargo},
                        {QStringLiteral("IDREFERENCIA"), kReferencia},
                        {QStringLiteral("N_VALOR"), l.salario},
                        {QStringLiteral("D_DATA"), kDataReferencia}});
    if (primeiro(centros, l.centro))
      insercoes.insere(QStringLiteral("CENTROS"), {{QStringLiteral("IDCENTRO"), l.centro},
                                                   {QStringLiteral("CENTRO"), l.nomeCentro}});
    if (primeiro(locacoes, l.locacao))
      insercoes.insere(QStringLiteral("LOCACOES"), {{QStringLiteral("IDLOCACAO"), l.locacao},
                                                    {QStringLiteral("LOCACAO"), l.nomeLocacao}});
    if (progresso) progresso(++feitos, int(lidos.size()));
  }
  t.confirmar();
  qCInfo(lcImportacoesPlanilhas).noquote() << QStringLiteral("Servidores importados em %1/%2: %3.")
                                                  .arg(sessao.mes, sessao.ano)
                                                  .arg(r.servidores);
  return r;
}

}  // namespace importacoes
