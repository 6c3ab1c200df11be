#include "returns/GeraManad.h"

#include <QDir>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/CpfArquivo.h"
#include "app/arquivos/IdentificadoresArquivo.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/uIniWindows.h"
#include "returns/CampoBarras.h"
#include "returns/ConfereRetorno.h"
#include "returns/PreparaGravacao.h"

namespace manad {

namespace {

const QString kCancelado = QStringLiteral("Procedimento Cancelado! \n\n");

QString registro(const QString& tipo, const QStringList& campos) {
  QStringList r{tipo};
  for (const QString& c : campos)
    r << retornos::CampoBarras(c);
  return r.join(u'|');
}

// "Atenção, arquivo não gerado:" and each list of faults under its heading.
QString recusa(const std::initializer_list<std::pair<QString, QStringList>>& listas) {
  QString r = QStringLiteral("Atenção, arquivo não gerado:");
  for (const auto& [titulo, itens] : listas)
    if (!itens.isEmpty())
      r += QStringLiteral("\n\n") + titulo + QStringLiteral(":\n") + itens.join(u'\n');
  return r;
}

const QString kOndeAnalista = QStringLiteral("clientes.ini, seção [manad]");

// The analyst's inscriptions, when given, must be valid.
std::optional<QString> confereAnalista(const Analista& a) {
  const QString deQuem = QStringLiteral("do analista responsável pela folha");
  if (!a.cnpj.trimmed().isEmpty())
    if (QString m = arquivos::RecusaCnpj(a.cnpj, deQuem, kOndeAnalista); !m.isEmpty()) return m;
  if (!a.cpf.trimmed().isEmpty())
    if (const QString p = arquivos::ProblemaCpf(a.cpf); !p.isEmpty())
      return QStringLiteral("Atenção, arquivo não gerado: %1 %2; corrija-o em \"%3\".")
          .arg(p, deQuem, kOndeAnalista);
  return std::nullopt;
}

QStringList empregadosComFalta(const QVector<Empregado>& empregados) {
  QStringList r;
  for (const Empregado& e : empregados) {
    QStringList motivos;
    if (e.nome.trimmed().isEmpty()) motivos << QStringLiteral("nome não informado");
    if (const QString cpf = arquivos::ProblemaCpf(e.cpf); !cpf.isEmpty()) motivos << cpf;
    // Not everyone of the register has a PIS (a pensioner); one that is there must be right.
    if (!e.pis.trimmed().isEmpty())
      if (const QString pis = arquivos::ProblemaPis(e.pis); !pis.isEmpty()) motivos << pis;
    if (!motivos.isEmpty())
      r << retornos::NomeiaCom({e.codigo, e.nome}, motivos.join(QStringLiteral("; ")));
  }
  return r;
}

template <class T>
QStringList semNome(const QVector<T>& linhas) {
  QStringList r;
  for (const T& x : linhas)
    if (x.nome.trimmed().isEmpty()) r << x.codigo.trimmed();
  return r;
}

QString contagem(qsizetype n) {
  return QString::number(n);
}

const char* const kEmpregados =
    "SELECT IDSERVIDOR, CPF, PISPASEP, SERVIDOR, D_NASCIMENTO, D_ADMISSAO FROM SERVIDORES "
    "ORDER BY IDSERVIDOR";
const char* const kLocacoes = "SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY IDLOCACAO";
const char* const kRubricas = "SELECT IDEVENTO, EVENTO FROM EVENTOS ORDER BY IDEVENTO";
const char* const kInformacoes =
    "SELECT A.IDSERVIDOR, A.MES, A.IDLOCACAO, B.CBO, B.CARGO FROM MENSAL A "
    "LEFT JOIN CARGOS B ON A.IDCARGO = B.IDCARGO "
    "WHERE A.ANO >= :ANO1 AND A.ANO <= :ANO2 ORDER BY A.ANO, A.MES, A.IDSERVIDOR";
const char* const kLancamentos =
    "SELECT A.IDSERVIDOR, A.MES, A.IDEVENTO, A.TIPO, A.N_VALOR, C.IDLOCACAO FROM FINANCEIRO A "
    "LEFT JOIN MENSAL C ON A.IDSERVIDOR = C.IDSERVIDOR AND A.MES = C.MES AND A.ANO = C.ANO "
    "WHERE A.ANO >= :ANO1 AND A.ANO <= :ANO2 ORDER BY A.ANO, A.MES, A.IDSERVIDOR, A.IDEVENTO";

// One block of block K: reported at 0 of its rows, then after each line.
template <class T, class Linha>
void porBloco(Bloco bloco, const QVector<T>& linhas, const Progresso& progresso, Linha linha) {
  const int total = int(linhas.size());
  if (progresso) progresso(bloco, 0, total);
  int feitos = 0;
  for (const T& x : linhas) {
    linha(x);
    if (progresso) progresso(bloco, ++feitos, total);
  }
}

}  // namespace

QString TipoPeriodo(const QString& mes) {
  const int m = mes.toInt();
  if (m >= 1 && m <= 12) return QStringLiteral("1");
  if (m == 13) return QStringLiteral("2");
  return QStringLiteral("4");
}

QString Valor(Dinheiro valor) {
  return FormataNumero(QStringLiteral("########0.00"), valor);
}

QString DataDigitos(const QDate& data) {
  return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
}

std::optional<QString> ConfereCabecalho(const Cabecalho& c) {
  if (!c.inicio.isValid() || !c.fim.isValid()) return kCancelado + QStringLiteral("Data Inválida!");
  if (c.inicio > c.fim) return kCancelado + QStringLiteral("periodo informado inválido.");
  const std::pair<const QString*, const char*> campos[] = {
      {&c.nomeArquivo, "Nome do Arquivo não informado."},
      {&c.cnpj, "CNPJ não informada."},
      {&c.orgao, "Órgão não informado."},
      {&c.codigoIbge, "Código Município no IBGE não informado."},
      {&c.responsavel, "Responsável não informado."},
      {&c.responsavelCpf, "CPF ou CNPJ do Responsável não informado."},
  };
  for (const auto& [valor, mensagem] : campos)
    if (valor->trimmed().isEmpty()) return kCancelado + QString::fromUtf8(mensagem);
  return std::nullopt;
}

QString RecusaCnpjOrgao(const QString& cnpj) {
  return arquivos::RecusaCnpj(cnpj, QStringLiteral("do órgão (OrgaoCNPJ do perfil da instalação)"),
                              QStringLiteral("perfis.ini"));
}

std::optional<QString> ConfereFontes(const Cabecalho& c, const Fontes& f) {
  if (const QString cnpj = RecusaCnpjOrgao(c.cnpj); !cnpj.isEmpty()) return cnpj;
  if (auto m = confereAnalista(c.analista)) return m;
  const QStringList empregados = empregadosComFalta(f.empregados);
  const QStringList locacoes = semNome(f.locacoes);
  const QStringList rubricas = semNome(f.rubricas);
  if (empregados.isEmpty() && locacoes.isEmpty() && rubricas.isEmpty()) return std::nullopt;
  return recusa(
      {{QStringLiteral("servidores com dados que o MANAD não aceita (corrija-os no "
                       "cadastro do servidor)"),
        empregados},
       {QStringLiteral("locações sem nome (informe-o no cadastro de locações)"), locacoes},
       {QStringLiteral("eventos sem descrição (informe-a no cadastro de eventos)"), rubricas}});
}

void Escreve(const Cabecalho& c, const Fontes& f, const std::function<void(const QString&)>& linha,
             const Progresso& progresso) {
  qsizetype escritas = 0;
  const auto poe = [&](const QString& l) {
    linha(l);
    ++escritas;
  };
  const QString cnpj = SomenteNumeros(c.cnpj);
  const QString uf = c.uf.trimmed().isEmpty() ? QStringLiteral("AL") : c.uf.trimmed();
  const QString inicio = DataDigitos(c.inicio);
  const QString fim = DataDigitos(c.fim);
  const QString um = QStringLiteral("1");
  poe(registro(QStringLiteral("0000"), {c.orgao,
                                        cnpj,
                                        {},
                                        {},
                                        {},
                                        uf,
                                        {},
                                        c.codigoIbge,
                                        {},
                                        {},
                                        um,
                                        inicio,
                                        fim,
                                        kVersaoLeiaute,
                                        c.finalidade.left(2),
                                        QStringLiteral("2")}));
  poe(registro(QStringLiteral("0001"), {QStringLiteral("0")}));
  const Analista& a = c.analista;
  poe(registro(QStringLiteral("0100"), {a.nome, a.cargo, inicio, fim, SomenteNumeros(a.cnpj),
                                        SomenteNumeros(a.cpf), a.telefone, a.fax, a.email}));
  poe(registro(QStringLiteral("0990"), {QStringLiteral("4")}));

  const qsizetype inicioK = escritas;
  poe(registro(QStringLiteral("K001"), {QStringLiteral("0")}));
  porBloco(Bloco::Empregados, f.empregados, progresso, [&](const Empregado& e) {
    poe(registro(QStringLiteral("K050"), {cnpj,
                                          {},
                                          e.codigo,
                                          SomenteNumeros(e.cpf),
                                          SomenteNumeros(e.pis),
                                          {},
                                          e.nome,
                                          DataDigitos(e.nascimento),
                                          DataDigitos(e.admissao),
                                          {},
                                          um,
                                          QStringLiteral("4"),
                                          {},
                                          {}}));
  });
  porBloco(Bloco::Locacoes, f.locacoes, progresso, [&](const Locacao& l) {
    poe(registro(QStringLiteral("K100"), {{}, l.codigo, cnpj, l.nome, {}}));
  });
  porBloco(Bloco::Rubricas, f.rubricas, progresso, [&](const Rubrica& e) {
    poe(registro(QStringLiteral("K150"), {cnpj, {}, e.codigo, e.nome}));
  });
  const QString zero = Valor(Dinheiro{});
  porBloco(Bloco::Informacoes, f.informacoes, progresso, [&](const Informacao& i) {
    poe(registro(QStringLiteral("K250"), {cnpj,
                                          TipoPeriodo(i.mes),
                                          i.locacao,
                                          i.servidor,
                                          {},
                                          {},
                                          i.cbo,
                                          {},
                                          i.cargo,
                                          {},
                                          {},
                                          zero,
                                          zero}));
  });
  porBloco(Bloco::Lancamentos, f.lancamentos, progresso, [&](const Lancamento& l) {
    poe(registro(QStringLiteral("K300"),
                 {cnpj,
                  TipoPeriodo(l.mes),
                  l.locacao,
                  l.servidor,
                  {},
                  l.rubrica,
                  Valor(l.valor),
                  l.tipo == u"C" ? QStringLiteral("P") : QStringLiteral("D"),
                  um,
                  um}));
  });
  poe(registro(QStringLiteral("K990"), {contagem(escritas - inicioK + 1)}));

  poe(registro(QStringLiteral("9001"), {QStringLiteral("0")}));
  const std::pair<const char*, qsizetype> tipos[] = {
      {"0000", 1},
      {"0001", 1},
      {"0100", 1},
      {"0990", 1},
      {"K001", 1},
      {"K050", f.empregados.size()},
      {"K100", f.locacoes.size()},
      {"K150", f.rubricas.size()},
      {"K250", f.informacoes.size()},
      {"K300", f.lancamentos.size()},
      {"K990", 1},
      {"9001", 1},
      {"9990", 1},
      {"9999", 1},
      {"9900", 15},
  };
  for (const auto& [tipo, n] : tipos)
    poe(registro(QStringLiteral("9900"), {QString::fromLatin1(tipo), contagem(n)}));
  // The receivers expect 17 here, whatever the block's real count.
  poe(registro(QStringLiteral("9990"), {QStringLiteral("17")}));
  poe(registro(QStringLiteral("9999"), {contagem(escritas + 1)}));
}

QStringList Linhas(const Cabecalho& c, const Fontes& f, const Progresso& progresso) {
  QStringList r;
  r.reserve(24 + f.empregados.size() + f.locacoes.size() + f.rubricas.size() +
            f.informacoes.size() + f.lancamentos.size());
  Escreve(
      c, f, [&](const QString& l) { r << l; }, progresso);
  return r;
}

Fontes Carrega(bd::Conexao& con, int anoInicial, int anoFinal) {
  bd::Transacao t(con);
  Fontes f;
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kEmpregados)))
    f.empregados.append(
        {l[0].texto(), l[1].texto(), l[2].texto(), l[3].texto(), l[4].data(), l[5].data()});
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kLocacoes)))
    f.locacoes.append({l[0].texto(), l[1].texto()});
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kRubricas)))
    f.rubricas.append({l[0].texto(), l[1].texto()});
  const bd::Parametros anos{
      {QStringLiteral("ANO1"), QString::number(anoInicial).rightJustified(4, u'0')},
      {QStringLiteral("ANO2"), QString::number(anoFinal).rightJustified(4, u'0')}};
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kInformacoes), anos))
    f.informacoes.append({l[0].texto(), l[1].texto(), l[2].texto(), l[3].texto(), l[4].texto()});
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kLancamentos), anos))
    f.lancamentos.append(
        {l[0].texto(), l[1].texto(), l[2].texto(), l[5].texto(), l[3].texto(), l[4].dinheiro()});
  return f;
}

Resultado Gera(bd::Conexao& con, const Cabecalho& c, const QString& caminho,
               const Progresso& progresso, const std::function<bool()>& podeGravar) {
  Resultado r;
  if (auto m = ConfereCabecalho(c)) {
    r.mensagem = *m;
    r.recusado = true;
    return r;
  }
  Fontes fontes;
  const retornos::Preparo preparo = retornos::PreparaGravacao(
      caminho,
      [&] {
        fontes = Carrega(con, c.inicio.year(), c.fim.year());
        return ConfereFontes(c, fontes);
      },
      podeGravar);
  if (retornos::Interrompe(preparo, r)) return r;
  r.folhas = fontes.informacoes.size();
  const arquivos::ResultadoArquivo a =
      arquivos::gravaArquivo(caminho, [&](arquivos::ArquivoRegistros& f) {
        Escreve(
            c, fontes, [&](const QString& l) { f.escreverLinha(l); }, progresso);
      });
  r.gravado = a.gravado;
  r.linhas = a.linhas;
  r.mensagem = a.gravado ? QStringLiteral("Arquivo gerado com sucesso!") : a.erro;
  return r;
}

Analista AnalistaInstalado(const QString& pastaSistema) {
  IniWindows ini;
  ini.carregar(QDir(pastaSistema).filePath(QStringLiteral("clientes.ini")));
  const auto ler = [&](const char* chave) {
    return ini.lerTexto(QStringLiteral("manad"), QString::fromLatin1(chave));
  };
  return {ler("nome"),     ler("cargo"), ler("cnpj"), ler("cpf"),
          ler("telefone"), ler("fax"),   ler("email")};
}

arquivos::Catalogo Leiautes() {
  return {};
}

}  // namespace manad
