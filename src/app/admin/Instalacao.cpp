#include "app/admin/Instalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "app/admin/LogAdmin.h"
#include "app/dados/Comando.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Leituras.h"
#include "app/dados/Transacao.h"
#include "app/dados/uWin1252.h"
#include "app/entrada/Conferencia.h"
#include "app/esquema/CriaBanco.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/naturezas/UnidadeAutonoma.h"
#include "app/nucleo/uAtualizacaoSenhas.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/uIniWindows.h"
#include "app/nucleo/uPerfilCliente.h"
#include "app/nucleo/uSenhas.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "app/nucleo/udmPrincipal.h"

namespace instalacao {

namespace {

// Who wrote the rows this tool writes, in the stamp columns.
const QString kCarimbo = QStringLiteral("tavor-folha-admin");

QString arquivoBanco(const QString& pasta) {
  return QDir(pasta).absoluteFilePath(QString::fromLatin1(kArquivoBanco));
}

// A value of a command-line option, read by the kind of the register column it goes into and
// given in the form that register keeps it; empty when not given. One the kind refuses is
// refused before anything is made.
QString doArgumento(const QString& tabela, const QString& coluna, const QString& valor) {
  const arquivos::ParaGuardar p =
      arquivos::ParaOCadastro(tabela, coluna, valor, arquivos::Origem{arquivos::Forma::Argumento});
  if (!p.problema.isEmpty()) throw ErroInstalacao(p.problema + u'.');
  if (p.vazio) {
    if (valor.trimmed().isEmpty()) return {};
    throw ErroInstalacao(
        arquivos::Faltando(arquivos::Rotulo(*arquivos::NaturezaDaColuna(tabela, coluna, {})),
                           valor) +
        u'.');
  }
  return p.valor;
}

const OpcaoIdentificador& opcao(const char* nome) {
  for (const OpcaoIdentificador& o : OpcoesIdentificadoras())
    if (o.opcao == QLatin1String(nome)) return o;
  qFatal("no identifier option %s", nome);
}

QString doArgumento(const char* nome, const QString& valor) {
  const OpcaoIdentificador& o = opcao(nome);
  return doArgumento(o.tabela, o.coluna, valor);
}

QString cnpjFormatado(const QString& cnpj) {
  return doArgumento("cnpj", cnpj);
}

// The periods as the profile keeps them (MM/AAAA), each read as every period is.
QStringList competencias(const QStringList& lista) {
  QStringList r;
  for (const QString& c : lista) {
    QString problema;
    const leitura::Periodo p = leitura::LePeriodo(c, leitura::Meses::DaFolha, &problema);
    if (!p.valido())
      throw ErroInstalacao(QStringLiteral("Competência inválida (opção --competencias): %1 (use "
                                          "MM/AAAA, mês de 01 a 30).")
                               .arg(problema));
    r << p.texto();
  }
  return r;
}

// A text option composed as it enters, and checked by its column's declaration.
QString texto(const OpcaoTexto& o, const QString& valor) {
  const entrada::Conferido c =
      entrada::Confere(o.tabela, o.coluna, valor.trimmed(), colunas::Caminho::Instalacao);
  if (c.recusado())
    throw ErroInstalacao(QStringLiteral("Opção --%1: %2; nada foi criado.").arg(o.opcao, c.recusa));
  return c.valor.texto();
}

TPerfilCliente perfilNovo(const OpcoesInstalacao& o, const QString& cnpj) {
  TPerfilCliente p;
  p.OrgaoIdEmpresa = QStringLiteral("01");
  p.OrgaoCodigoUA = QStringLiteral("0000");
  p.OrgaoCNPJ = cnpj;
  p.OrgaoNome = o.orgao;
  p.OrgaoCidade = o.cidade;
  p.ListaOrgaos = {
      arquivos::UnidadeAutonoma::Linha(p.OrgaoCodigoUA, p.OrgaoIdEmpresa, cnpj, o.orgao)};
  p.ListaCompetencias = o.competencias.isEmpty() ? CompetenciasPadrao(o.hoje) : o.competencias;
  p.ListaAnos = {QString::number(o.hoje.year()), QString::number(o.hoje.year() - 1)};
  return p;
}

// clientes.ini and the profile of its code, each only when the folder has none.
void gravaConfiguracao(const QString& pasta, const OpcoesInstalacao& o, const QString& cnpj,
                       ResultadoInstalacao& r) {
  const QString clientes = ArquivoClientes(pasta);
  const QString dados = QStringLiteral("dados_cliente");
  IniWindows ini;
  if (ini.carregar(clientes)) {
    r.codigoCliente =
        LeitorConfiguracao(ini, clientes, nullptr).inteiro(dados, QStringLiteral("codigo"), 0);
  } else {
    ini.escrever(dados, QStringLiteral("codigo"), QStringLiteral("0"));
    ini.escrever(dados, QStringLiteral("nome"), o.orgao);
    ini.escrever(dados, QStringLiteral("web"), QStringLiteral("0"));
    ini.escrever(dados, QStringLiteral("rede"), QStringLiteral("0"));
    ini.escrever(dados, QStringLiteral("ipnome"), QString());
    if (!ini.salvar(clientes))
      throw ErroInstalacao(QStringLiteral("Não foi possível gravar %1.").arg(clientes));
    r.clientesIniCriado = true;
  }
  const QString perfis = QDir(pasta).filePath(QString::fromLatin1(kArquivoPerfis));
  IniWindows ip;
  ip.carregar(perfis);
  if (ip.temSecao(SecaoPerfil(r.codigoCliente))) return;
  GravaPerfilCliente(ip, r.codigoCliente, perfilNovo(o, cnpj));
  if (!ip.salvar(perfis))
    throw ErroInstalacao(QStringLiteral("Não foi possível gravar %1.").arg(perfis));
  r.perfilCriado = true;
}

// The name of a section header line ("[instalacao]"); none for any other line.
std::optional<QString> secaoDaLinha(const QString& linha) {
  const QString l = linha.trimmed();
  if (!l.startsWith(u'[')) return std::nullopt;
  const qsizetype fim = l.indexOf(u']');
  return (fim < 0 ? l.mid(1) : l.mid(1, fim - 1)).trimmed();
}

// Whether a line sets `chave` (a comment does not).
bool linhaDaChave(const QString& linha, const QString& chave) {
  const QString l = linha.trimmed();
  const qsizetype igual = l.indexOf(u'=');
  return !l.startsWith(u';') && igual > 0 &&
         l.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0;
}

// Sets `chave` of `secao` in the INI text, as Windows reads it (the first such section and
// key), leaving every other line as it is.
QString comChave(const QString& texto, const QString& secao, const QString& chave,
                 const QString& valor) {
  QStringList linhas =
      QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
    linhas.removeLast();
  const QString nova = chave + u'=' + valor;
  qsizetype cabeca = -1;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const auto nome = secaoDaLinha(linhas[i]);
    if (cabeca < 0) {
      if (nome && nome->compare(secao, Qt::CaseInsensitive) == 0) cabeca = i;
      continue;
    }
    if (nome) break;
    if (linhaDaChave(linhas[i], chave)) {
      linhas[i] = nova;
      return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
  }
  if (cabeca >= 0) {
    linhas.insert(cabeca + 1, nova);
  } else {
    if (!linhas.isEmpty()) linhas << QString();
    linhas << u'[' + secao + u']' << nova;
  }
  return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace

QString ArquivoClientes(const QString& pasta) {
  return QDir(pasta).filePath(QStringLiteral("clientes.ini"));
}

bool TemSenhaManutencao(const QString& pasta) {
  IniWindows ini;
  return ini.carregar(ArquivoClientes(pasta)) &&
         ini.temChave(QString::fromLatin1(kSecaoInstalacao),
                      QString::fromLatin1(kChaveSenhaManutencao));
}

void DefineSenhaManutencao(const QString& pasta, const QString& senha) {
  ConfereSenha(senha);
  // Only an installation's folder: a mistyped one gets no clientes.ini of its own.
  if (!QFileInfo::exists(arquivoBanco(pasta)))
    throw ErroInstalacao(QStringLiteral("Não há banco de dados em %1.").arg(arquivoBanco(pasta)));
  const QString arquivo = ArquivoClientes(pasta);
  QString texto;
  if (QFile f(arquivo); f.exists()) {
    if (!f.open(QIODevice::ReadOnly))
      throw ErroInstalacao(QStringLiteral("Não foi possível ler %1.").arg(arquivo));
    texto = win1252::decodificar(f.readAll());
  }
  // Kept as typed: the windows that ask for it do not turn letters into capitals.
  texto = comChave(texto, QString::fromLatin1(kSecaoInstalacao),
                   QString::fromLatin1(kChaveSenhaManutencao), GeraHashSenha(senha));
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly) || f.write(win1252::codificarOuFalhar(texto)) < 0 ||
      !f.commit())
    throw ErroInstalacao(QStringLiteral("Não foi possível gravar %1.").arg(arquivo));
}

bd::ParametrosConexao ParametrosLocais(const QString& pasta) {
  bd::ParametrosConexao p;
  p.banco = arquivoBanco(pasta);
  p.usuario = QStringLiteral("SYSDBA");
  p.conjuntoCaracteres = QStringLiteral("WIN1252");
  p.dialeto = 3;
  return p;
}

QStringList CompetenciasPadrao(const QDate& hoje) {
  const QString ano = QString::number(hoje.year());
  auto competencia = [&](int mes) {
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
  };
  QStringList r{competencia(hoje.month())};
  for (int mes = 1; mes <= 12; ++mes)
    if (mes != hoje.month()) r.append(competencia(mes));
  // The thirteenth salary is calculated in a period of its own.
  r.append(competencia(13));
  return r;
}

const QVector<OpcaoTexto>& OpcoesDeTexto() {
  static const QVector<OpcaoTexto> o{
      {QStringLiteral("orgao"), QStringLiteral("ORGAO"), QStringLiteral("ORGAO"),
       &OpcoesInstalacao::orgao},
      // The body's city goes into the employees' city and birthplace (the employee sheet).
      {QStringLiteral("cidade"), QStringLiteral("SERVIDORES"), QStringLiteral("CIDADE"),
       &OpcoesInstalacao::cidade},
      {QStringLiteral("usuario"), QStringLiteral("USUARIOS"), QStringLiteral("USUARIO"),
       &OpcoesInstalacao::nomeUsuario},
  };
  return o;
}

const QVector<OpcaoIdentificador>& OpcoesIdentificadoras() {
  static const QVector<OpcaoIdentificador> o{
      {QStringLiteral("cnpj"), QStringLiteral("ORGAO"), QStringLiteral("IDORGAO"),
       &OpcoesInstalacao::cnpj},
      {QStringLiteral("cpf"), QStringLiteral("USUARIOS"), QStringLiteral("CPF"),
       &OpcoesInstalacao::cpf},
  };
  return o;
}

QString CpfFormatado(const QString& cpf) {
  return doArgumento("cpf", cpf);
}

void CriaPrimeiroUsuario(bd::Conexao& conexao, const QString& nome, const QString& senha,
                         const QString& cpf) {
  bd::Transacao t(conexao);
  t.executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, NIVEL, "
                            "DIGITADO) VALUES (:ID, :NOME, :CPF, :SENHA, :NIVEL, :DIGITADO)"),
             {{QStringLiteral("ID"), QString::fromLatin1(kCodigoPrimeiroUsuario)},
              {QStringLiteral("NOME"), nome},
              {QStringLiteral("CPF"), cpf.isEmpty() ? bd::Valor() : bd::Valor(cpf)},
              {QStringLiteral("SENHA"), GeraHashSenha(SenhaComoDigitada(senha))},
              {QStringLiteral("NIVEL"), QString::fromUtf8(kNivelAdministrador)},
              {QStringLiteral("DIGITADO"), kCarimbo}});
  bd::Comando acesso(conexao,
                     QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) "
                                    "VALUES (:ID, :ACESSO, :TITULO)"));
  int numero = 0;
  for (const QString& titulo : TitulosConcediveisEmOrdemDeGravacao()) {
    acesso.definir({{QStringLiteral("ID"), QString::fromLatin1(kCodigoPrimeiroUsuario)},
                    {QStringLiteral("ACESSO"), QString::number(++numero)},
                    {QStringLiteral("TITULO"), titulo}});
    acesso.executar(t);
  }
  t.confirmar();
}

void ConfereSenha(const QString& senha) {
  if (SenhaEmBranco(senha))
    throw ErroInstalacao(
        QStringLiteral("Senha em branco (vazia ou só com espaços); nada foi alterado."));
}

OpcoesInstalacao ConfereCriacao(const QString& pasta, const OpcoesInstalacao& opcoes) {
  OpcoesInstalacao r = opcoes;
  for (const OpcaoIdentificador& o : OpcoesIdentificadoras())
    doArgumento(o.tabela, o.coluna, opcoes.*o.campo);
  for (const OpcaoTexto& o : OpcoesDeTexto())
    r.*o.campo = texto(o, opcoes.*o.campo);
  r.competencias = competencias(opcoes.competencias);
  const QString arquivo = arquivoBanco(pasta);
  if (QFileInfo::exists(arquivo))
    throw ErroInstalacao(
        QStringLiteral("Já existe um banco de dados em %1; nada foi alterado.").arg(arquivo));
  return r;
}

ResultadoInstalacao CriaInstalacao(const QString& pasta, const QString& senha,
                                   const OpcoesInstalacao& dadas) {
  const OpcoesInstalacao opcoes = ConfereCriacao(pasta, dadas);
  ConfereSenha(senha);
  if (!opcoes.senhaManutencao.isEmpty()) ConfereSenha(opcoes.senhaManutencao);
  const QString cnpj = cnpjFormatado(opcoes.cnpj);
  const QString arquivo = arquivoBanco(pasta);
  if (!QDir().mkpath(pasta))
    throw ErroInstalacao(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));

  bd::Conexao conexao;
  try {
    bd::OpcoesCriacao o;
    o.escritaForcada = opcoes.escritaForcada;
    esquema::CriaBancoNovo(conexao, ParametrosLocais(pasta), o);
    CriaPrimeiroUsuario(conexao, opcoes.nomeUsuario, senha, CpfFormatado(opcoes.cpf));
    conexao.fechar();
  } catch (const bd::ErroBanco& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Criação do banco de dados %1").arg(arquivo), e);
    // A database cut short is no installation: take it away so that the next try starts
    // clean.
    conexao.fechar();
    QFile::remove(arquivo);
    throw ErroInstalacao(QStringLiteral("O banco de dados não foi criado.\n") + e.texto());
  } catch (...) {
    conexao.fechar();
    QFile::remove(arquivo);
    throw;
  }

  ResultadoInstalacao r;
  gravaConfiguracao(pasta, opcoes, cnpj, r);
  if (!opcoes.senhaManutencao.isEmpty()) DefineSenhaManutencao(pasta, opcoes.senhaManutencao);
  return r;
}

QList<esquema::FalhaComando> AtualizaInstalacao(const QString& pasta) {
  const QString arquivo = arquivoBanco(pasta);
  if (!QFileInfo::exists(arquivo))
    throw ErroInstalacao(QStringLiteral("Não há banco de dados em %1.").arg(arquivo));
  bd::Conexao conexao;
  try {
    conexao.abrir(ParametrosLocais(pasta));
  } catch (const bd::ErroBanco& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Conexão com o banco de dados %1").arg(arquivo), e);
    throw ErroInstalacao(e.texto());
  }
  return AtualizaBancoDeDados(conexao);
}

void DefineSenhaUsuario(const QString& pasta, const QString& codigo, const QString& senha) {
  ConfereSenha(senha);
  const QString id = codigo.trimmed().rightJustified(4, QLatin1Char('0'));
  const QString arquivo = arquivoBanco(pasta);
  if (!QFileInfo::exists(arquivo))
    throw ErroInstalacao(QStringLiteral("Não há banco de dados em %1.").arg(arquivo));
  try {
    bd::Conexao conexao;
    conexao.abrir(ParametrosLocais(pasta));
    const int n = conexao.executar(
        QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA, CONFIRMA = NULL, ULTIMO = :ULTIMO "
                       "WHERE IDUSUARIO = :ID"),
        {{QStringLiteral("SENHA"), GeraHashSenha(SenhaComoDigitada(senha))},
         {QStringLiteral("ULTIMO"), kCarimbo},
         {QStringLiteral("ID"), id}});
    if (n == 0)
      throw ErroInstalacao(QStringLiteral("O usuário %1 não existe; nada foi alterado.").arg(id));
  } catch (const bd::ErroBanco& e) {
    // The user, never the password.
    RegistraFalha(lcAdmin, QStringLiteral("Troca da senha do usuário %1 em %2").arg(id, arquivo),
                  e);
    throw ErroInstalacao(e.texto());
  }
}

}  // namespace instalacao
