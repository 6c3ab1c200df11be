#include "imports/planilhas/ImportacaoServidores.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/naturezas/Natureza.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "rules/ReservaFolha.h"

namespace importacoes {

namespace {

constexpr int kLarguraCodigo = 4;
constexpr int kLarguraUf = 2;
constexpr int kLarguraVinculo = 1;
constexpr int kAnoInicialClasse = 0;
constexpr int kAnoFinalClasse = 35;
const QString kReferencia = QStringLiteral("0001");
const QDate kDataReferencia(2019, 7, 1);

// The sheet's identifier columns, read by the kinds of the register's columns.
namespace colunas {
const QString kServidores = QStringLiteral("SERVIDORES");
const planilha::ColunaIdentificador kMatricula{
    QStringLiteral("B"), kServidores, QStringLiteral("IDSERVIDOR"), QStringLiteral("matrícula")};
const planilha::ColunaIdentificador kCpf{QStringLiteral("A"), kServidores, QStringLiteral("CPF"),
                                         QStringLiteral("CPF")};
const planilha::ColunaIdentificador kPis{QStringLiteral("L"), kServidores,
                                         QStringLiteral("PISPASEP"), QStringLiteral("PIS/PASEP")};
const planilha::ColunaIdentificador kTitulo{QStringLiteral("M"), kServidores,
                                            QStringLiteral("TITULO"),
                                            QStringLiteral("título de eleitor")};
// The bank's column, whose letters the check digits may be.
const QString kBanco = QStringLiteral("AH");
const planilha::ColunaIdentificador kAgencia{QStringLiteral("AI"),
                                             kServidores,
                                             QStringLiteral("BANCO_AGENCIA"),
                                             QStringLiteral("agência"),
                                             QStringLiteral("BANCO_AGENCIA_DIGITO"),
                                             kBanco};
const planilha::ColunaIdentificador kConta{QStringLiteral("AJ"),
                                           kServidores,
                                           QStringLiteral("BANCO_CONTA"),
                                           QStringLiteral("conta"),
                                           QStringLiteral("BANCO_CONTA_DIGITO"),
                                           kBanco};
}  // namespace colunas

bool soDigitos(const QString& texto) {
  for (QChar c : texto)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A row of the sheet, its cells read and checked by column letter; a bad cell refuses the
// sheet naming the row and the column and quoting the cell, never stored as something else.
class Linha {
 public:
  Linha(const planilha::PlanilhaCsv& p, int linha) : p_(p), linha_(linha) {}
  QString operator()(const char* coluna) const {
    return p_.celula(linha_, QString::fromLatin1(coluna));
  }
  [[noreturn]] void recusa(const char* coluna, const QString& oque) const {
    RecusaCelula(linha_, QString::fromLatin1(coluna), oque, (*this)(coluna));
  }
  QString codigo(const char* coluna) const {
    return CodigoDaCelula((*this)(coluna), kLarguraCodigo, linha_, QString::fromLatin1(coluna),
                          QStringLiteral("código inválido"));
  }
  // A number the layout fills with "0" in front up to `largura`: digits only, never more
  // than fit (cutting one would make another number).
  QString numero(const char* coluna, int largura, const QString& oque) const {
    const QString t = (*this)(coluna).trimmed();
    if (!soDigitos(t) || t.size() > largura) recusa(coluna, oque);
    return ZerosAEsquerda(t, largura);
  }
  // A text the register keeps in at most `largura` characters, trimmed.
  QString curto(const char* coluna, int largura, const QString& oque) const {
    const QString t = (*this)(coluna).trimmed();
    if (t.size() > largura) recusa(coluna, oque);
    return t;
  }
  bd::Valor data(const char* coluna, const QString& oque) const {
    const auto d = DataNaPlanilha((*this)(coluna), linha_, QString::fromLatin1(coluna), oque);
    return d ? bd::Valor(*d) : bd::Valor();
  }
  // An identifier, read by the kind of its register column, as the register keeps it (an
  // empty cell as the register's zeros).
  QString identificador(const planilha::ColunaIdentificador& c) const {
    return planilha::IdentificadorDaCelula(p_, linha_, c).valor;
  }
  // An agency or account with its check digit last: both columns, nothing for an empty cell.
  void comDigito(Campos& c, const planilha::ColunaIdentificador& coluna) const {
    const planilha::ContaDaCelula conta = planilha::ContaComDigitoDaCelula(p_, linha_, coluna);
    if (conta.numero.isEmpty()) return;
    c.append({coluna.coluna, conta.numero});
    c.append({coluna.colunaDigito, conta.digito});
  }

 private:
  const planilha::PlanilhaCsv& p_;
  int linha_;
};

Campos cadastro(const Linha& l) {
  const QString uf = l.curto("S", kLarguraUf, QStringLiteral("UF inválida"));
  Campos c = {
      {colunas::kCpf.coluna, l.identificador(colunas::kCpf)},
      {QStringLiteral("SERVIDOR"), TiraAcentos(l("C"))},
      {QStringLiteral("D_NASCIMENTO"), l.data("D", QStringLiteral("data de nascimento inválida"))},
      {QStringLiteral("RG"), l("F")},
      {QStringLiteral("D_RG"), l.data("H", QStringLiteral("data do RG inválida"))},
      {QStringLiteral("CARTEIRA_PROFISSIONAL"),
       l.numero("J", 7, QStringLiteral("carteira profissional inválida"))},
      {QStringLiteral("CARTEIRA_SERIE"),
       l.numero("K", 5, QStringLiteral("série da carteira inválida"))},
      {colunas::kPis.coluna, l.identificador(colunas::kPis)},
      {colunas::kTitulo.coluna, l.identificador(colunas::kTitulo)},
      {QStringLiteral("TITULOZONA"), l.numero("N", 4, QStringLiteral("zona eleitoral inválida"))},
      {QStringLiteral("TITULOSECAO"), l.numero("O", 4, QStringLiteral("seção eleitoral inválida"))},
      {QStringLiteral("PAI"), TiraAcentos(l("P"))},
      {QStringLiteral("MAE"), TiraAcentos(l("Q"))},
      {QStringLiteral("RGUF"), uf},
      {QStringLiteral("UF"), uf},
      {QStringLiteral("ENDERECO"), l("U")},
      {QStringLiteral("NUMERO"), l("V")},
      {QStringLiteral("COMPLEMENTO"), l("W")},
      {QStringLiteral("BAIRRO"), l("Y")},
      {QStringLiteral("IDVINCULO"),
       l.curto("AE", kLarguraVinculo, QStringLiteral("vínculo inválido"))},
      {QStringLiteral("IDBANCO"),
       l.numero(qPrintable(colunas::kBanco), 5, QStringLiteral("banco inválido"))},
      {QStringLiteral("BANCO_OPERACAO"), l.numero("AK", 3, QStringLiteral("operação inválida"))},
      {QStringLiteral("CARTEIRA_UF"), l.curto("AN", kLarguraUf, QStringLiteral("UF inválida"))},
      {QStringLiteral("D_ADMISSAO"), l.data("AP", QStringLiteral("data de admissão inválida"))},
  };
  l.comDigito(c, colunas::kAgencia);
  l.comDigito(c, colunas::kConta);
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

  // The width of a text column as the database declares it.
  int largura(const QString& tabela, const QString& coluna) const {
    return larguras_.value(tabela + u'.' + coluna, -1);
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

// The rows a query reads, by the key its first `partes` columns make ("0001|0001"), each with
// the texts of its other columns.
QHash<QString, QStringList> porChave(bd::Transacao& t, int partes, const QString& sql,
                                     const bd::Parametros& p = {}) {
  QHash<QString, QStringList> linhas;
  for (const bd::Linha& l : t.consultar(sql, p)) {
    QStringList chave, resto;
    for (int i = 0; i < l.quantidade(); ++i)
      (i < partes ? chave : resto) << l[i].texto();
    linhas.insert(chave.join(u'|'), resto);
  }
  return linhas;
}

// Inserts unless the key was met before; true when inserted.
bool primeiro(QSet<QString>& vistos, const QString& chave) {
  if (vistos.contains(chave)) return false;
  vistos.insert(chave);
  return true;
}

// "cargo 0001, centro 0002, sem locação"
QString lotacao(const QString& cargo, const QString& centro, const QString& locacao) {
  const auto parte = [](const char* nome, const QString& codigo) {
    return (codigo.trimmed().isEmpty() ? QStringLiteral("sem ") : QString()) +
           QString::fromUtf8(nome) +
           (codigo.trimmed().isEmpty() ? QString() : u' ' + codigo.trimmed());
  };
  return parte("cargo", cargo) + QStringLiteral(", ") + parte("centro", centro) +
         QStringLiteral(", ") + parte("locação", locacao);
}

}  // namespace

const QVector<planilha::ColunaIdentificador>& ColunasIdentificadorasServidores() {
  static const QVector<planilha::ColunaIdentificador> c{colunas::kMatricula, colunas::kCpf,
                                                        colunas::kPis,       colunas::kTitulo,
                                                        colunas::kAgencia,   colunas::kConta};
  return c;
}

QList<ServidorLido> LeServidores(const planilha::PlanilhaCsv& p) {
  QList<ServidorLido> lidos;
  // The first row of each registration, position, cost centre and work place: the registers
  // keep one row of each, so a row that names one again must say of it what the first said.
  QHash<QString, qsizetype> matriculas, cargos, centros, locacoes;
  const auto primeiro = [&](QHash<QString, qsizetype>& vistos,
                            const QString& codigo) -> const ServidorLido* {
    const auto antes = vistos.constFind(codigo);
    if (antes != vistos.constEnd()) return &lidos[*antes];
    vistos.insert(codigo, lidos.size());
    return nullptr;
  };
  for (int linha = 2; linha <= p.ultimaLinha(); ++linha) {
    if (p.linhaEmBranco(linha)) continue;
    const Linha l(p, linha);
    ServidorLido s;
    s.linha = linha;
    s.servidor = MatriculaDaCelula(p, linha, colunas::kMatricula.letras);
    s.cadastro = cadastro(l);
    s.cargo = l.codigo("AS");
    s.nomeCargo = l("AU");
    s.centro = l.codigo("BJ");
    s.nomeCentro = l("BK");
    s.locacao = l.codigo("BR");
    s.nomeLocacao = l("BS");
    s.salario = ValorNaPlanilha(p, linha, planilha::NumeroColuna(u"BT"),
                                QStringLiteral("salário inválido"));
    if (s.salario.centavos() < 0) l.recusa("BT", QStringLiteral("salário negativo"));
    if (const ServidorLido* o = primeiro(matriculas, s.servidor))
      l.recusa("B", QStringLiteral("matrícula repetida, já na linha %1").arg(o->linha));
    if (const ServidorLido* o = primeiro(cargos, s.cargo);
        o && (o->nomeCargo.simplified() != s.nomeCargo.simplified() ||
              o->salario.centavos() != s.salario.centavos()))
      l.recusa("AS",
               QStringLiteral("o cargo %1 está na linha %2 como \"%3\", salário %4, e "
                              "aqui como \"%5\", salário %6; o cadastro guarda um só")
                   .arg(s.cargo)
                   .arg(o->linha)
                   .arg(o->nomeCargo.simplified(), FormataNumero(kMascaraDinheiro, o->salario),
                        s.nomeCargo.simplified(), FormataNumero(kMascaraDinheiro, s.salario)));
    if (const ServidorLido* o = primeiro(centros, s.centro);
        o && o->nomeCentro.simplified() != s.nomeCentro.simplified())
      l.recusa("BJ", QStringLiteral("o centro de custo %1 está na linha %2 como \"%3\"; o "
                                    "cadastro guarda um só nome")
                         .arg(s.centro)
                         .arg(o->linha)
                         .arg(o->nomeCentro.simplified()));
    if (const ServidorLido* o = primeiro(locacoes, s.locacao);
        o && o->nomeLocacao.simplified() != s.nomeLocacao.simplified())
      l.recusa("BR", QStringLiteral("a locação %1 está na linha %2 como \"%3\"; o cadastro "
                                    "guarda um só nome")
                         .arg(s.locacao)
                         .arg(o->linha)
                         .arg(o->nomeLocacao.simplified()));
    lidos << s;
  }
  return lidos;
}

QString ResultadoServidores::texto(const QString& mes, const QString& ano) const {
  const QString concluida = comRessalvas() ? QStringLiteral("Atenção, importação concluída")
                                           : QStringLiteral("Importação concluída");
  QString t = concluida + QStringLiteral(": %1 %2, com o registro mensal de %3/%4.")
                              .arg(servidores)
                              .arg(servidores == 1 ? QStringLiteral("servidor gravado")
                                                   : QStringLiteral("servidores gravados"),
                                   mes, ano);
  if (mantidos == 1)
    t += QStringLiteral(
        " 1 registro mensal, classe ou referência salarial que já havia ficou "
        "como estava, sem o que a planilha traz para ele.");
  else if (mantidos > 1)
    t += QStringLiteral(
             " %1 registros mensais, classes e referências salariais que já havia "
             "ficaram como estavam, sem o que a planilha traz para eles.")
             .arg(mantidos);
  if (!diferentes.isEmpty()) {
    // Every one: a long list scrolls in its message box.
    t += QStringLiteral(" A planilha difere destes:\n\n") + diferentes.join(u'\n');
  }
  return t;
}

ResultadoServidores GravaServidores(bd::Conexao& conexao, const QList<ServidorLido>& lidos,
                                    const SessaoServidores& sessao, const Progresso& progresso) {
  ResultadoServidores r;
  const regras::ReservaFolha reserva(conexao, sessao.mes, sessao.ano, Trabalho::PlanilhaServidores);
  bd::Transacao t(conexao);
  for (const QString& tabela : kCadastrosEsvaziados)
    t.executar(QStringLiteral("DELETE FROM ") + tabela);
  QSet<QString> servidores, cargos, centros, locacoes;
  // What the import does not empty: a row of these that exists is kept as it is, counted, and
  // named where the sheet says otherwise.
  QHash<QString, QStringList> mensais =
      porChave(t, 1,
               QStringLiteral("SELECT IDSERVIDOR, IDCARGO, IDCENTRO, IDLOCACAO FROM MENSAL WHERE "
                              "MES = :MES AND ANO = :ANO"),
               {{QStringLiteral("MES"), sessao.mes}, {QStringLiteral("ANO"), sessao.ano}});
  QHash<QString, QStringList> classes =
      porChave(t, 2, QStringLiteral("SELECT IDPCCS, IDCLASSE, CLASSE FROM CLASSES"));
  QHash<QString, Dinheiro> referencias;
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR FROM REFERENCIAS")))
    referencias.insert(l[0].texto() + u'|' + l[1].texto() + u'|' + l[2].texto(), l[3].dinheiro());
  QSet<QString> mensaisGravados, classesGravadas, referenciasGravadas;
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
    if (const auto antes = mensais.constFind(l.servidor); antes != mensais.constEnd()) {
      ++r.mantidos;
      const QStringList& m = *antes;
      if (m.value(0) != l.cargo || m.value(1) != l.centro || m.value(2) != l.locacao)
        r.diferentes << QStringLiteral(
                            "Linha %1 - Servidor : %2 registro mensal de %3/%4 mantido: %5 (a "
                            "planilha traz %6)")
                            .arg(l.linha)
                            .arg(l.servidor, sessao.mes, sessao.ano,
                                 lotacao(m.value(0), m.value(1), m.value(2)),
                                 lotacao(l.cargo, l.centro, l.locacao));
    } else if (primeiro(mensaisGravados, l.servidor)) {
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
    const QString classe = l.cargo + u'|' + l.cargo;
    const QString nomeClasse =
        l.nomeCargo.left(insercoes.largura(QStringLiteral("CLASSES"), QStringLiteral("CLASSE")));
    if (const auto antes = classes.constFind(classe); antes != classes.constEnd()) {
      if (primeiro(classesGravadas, classe)) {
        ++r.mantidos;
        if (antes->value(0).trimmed() != nomeClasse.trimmed())
          r.diferentes << QStringLiteral(
                              "Linha %1 - Cargo : %2 classe mantida como \"%3\" (a planilha "
                              "traz \"%4\")")
                              .arg(l.linha)
                              .arg(l.cargo, antes->value(0).trimmed(), nomeClasse.trimmed());
      }
    } else if (primeiro(classesGravadas, classe)) {
      insercoes.insere(QStringLiteral("CLASSES"),
                       {{QStringLiteral("IDPCCS"), l.cargo},
                        {QStringLiteral("IDCLASSE"), l.cargo},
                        {QStringLiteral("CLASSE"), l.nomeCargo},
                        {QStringLiteral("I_ANO_INICIAL"), kAnoInicialClasse},
                        {QStringLiteral("I_ANO_FINAL"), kAnoFinalClasse}});
    }
    const QString referencia = classe + u'|' + kReferencia;
    if (const auto antes = referencias.constFind(referencia); antes != referencias.constEnd()) {
      if (primeiro(referenciasGravadas, referencia)) {
        ++r.mantidos;
        if (antes->centavos() != l.salario.centavos())
          r.diferentes << QStringLiteral(
                              "Linha %1 - Cargo : %2 referência salarial %3 mantida com %4 (a "
                              "planilha traz %5)")
                              .arg(l.linha)
                              .arg(l.cargo, kReferencia, FormataNumero(kMascaraDinheiro, *antes),
                                   FormataNumero(kMascaraDinheiro, l.salario));
      }
    } else if (primeiro(referenciasGravadas, referencia)) {
      insercoes.insere(QStringLiteral("REFERENCIAS"),
                       {{QStringLiteral("IDPCCS"), l.cargo},
                        {QStringLiteral("IDCLASSE"), l.cargo},
                        {QStringLiteral("IDREFERENCIA"), kReferencia},
                        {QStringLiteral("N_VALOR"), l.salario},
                        {QStringLiteral("D_DATA"), kDataReferencia}});
    }
    if (primeiro(centros, l.centro))
      insercoes.insere(QStringLiteral("CENTROS"), {{QStringLiteral("IDCENTRO"), l.centro},
                                                   {QStringLiteral("CENTRO"), l.nomeCentro}});
    if (primeiro(locacoes, l.locacao))
      insercoes.insere(QStringLiteral("LOCACOES"), {{QStringLiteral("IDLOCACAO"), l.locacao},
                                                    {QStringLiteral("LOCACAO"), l.nomeLocacao}});
    if (progresso) progresso(++feitos, int(lidos.size()));
  }
  t.confirmar();
  qCInfo(lcImportacoesPlanilhas).noquote()
      << QStringLiteral("Servidores importados em %1/%2: %3; %4 linhas de antes mantidas.")
             .arg(sessao.mes, sessao.ano)
             .arg(r.servidores)
             .arg(r.mantidos);
  return r;
}

}  // namespace importacoes
