#include "app/admin/Instalacao.h"

#include <signal.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "app/admin/LogAdmin.h"
#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/Comando.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Leituras.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Gravador.h"
#include "app/esquema/CriaBanco.h"
#include "app/naturezas/Colunas.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/naturezas/UnidadeAutonoma.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/GravacaoArquivo.h"
#include "app/nucleo/uAtualizacaoSenhas.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uGlobal.h"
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
  return QDir(caminho::NoSistema(pasta)).filePath(QString::fromLatin1(kArquivoBanco));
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
    const Periodo p = Periodo::Le(c, leitura::Meses::DaFolha, Periodo::Forma::Livre, &problema);
    if (!p.valido())
      throw ErroInstalacao(QStringLiteral("Competência inválida (opção --competencias): %1 (use "
                                          "MM/AAAA, mês de 01 a 30).")
                               .arg(problema));
    // A period given twice would be offered twice by the login.
    if (const qsizetype antes = r.indexOf(p.texto()); antes >= 0)
      throw ErroInstalacao(QStringLiteral("Competência repetida (opção --competencias): \"%1\" é "
                                          "a mesma que \"%2\".")
                               .arg(c.trimmed(), lista[antes].trimmed()));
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
  p.ListaAnos = AnosDasCompetencias(p.ListaCompetencias);
  return p;
}

// A settings file that cannot be read, and what to do: the judge's advice for a fault of the
// machine (a file the account may not read), else correct it; nothing was changed.
QString naoLido(const QString& arquivo, const QString& motivo, const QString& oQueFazer) {
  return QStringLiteral("O arquivo %1 não pôde ser lido: %2. %3 Nada foi alterado.")
      .arg(QDir::toNativeSeparators(arquivo), motivo,
           oQueFazer.isEmpty()
               ? QStringLiteral("Corrija-o (ou apague-o para que um novo seja gravado).")
               : oQueFazer);
}

// A settings file of the folder as Windows reads it; one that is there and cannot be read is
// refused, never taken for empty and written over.
IniWindows leConfiguracao(const QString& arquivo) {
  IniWindows ini;
  QString motivo, fazer;
  if (ini.ler(arquivo, &motivo, &fazer) == IniWindows::Leitura::Ilegivel)
    throw ErroInstalacao(naoLido(arquivo, motivo, fazer));
  return ini;
}

// A settings file written whole by `grava`, or the tool's error naming it and the cause.
template <class Gravacao>
void gravaArquivoDeConfiguracao(const QString& arquivo, Gravacao&& grava) {
  try {
    grava();
  } catch (const gravacao::ErroGravacao& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Gravação de %1").arg(arquivo), e);
    throw ErroInstalacao(e.texto());
  }
}

// `de` renamed `para` (refused when `para` exists), or the tool's error naming both files, the
// cause, and `consequencia`. Called under the folder's creation lock.
void poeNoLugar(const QString& de, const QString& para, const QString& consequencia) {
  try {
    gravacao::Renomeia(de, para);
  } catch (const gravacao::ErroGravacao& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Renomeação de %1 para %2").arg(de, para), e);
    throw ErroInstalacao(e.texto() + u' ' + consequencia);
  }
}

void salva(const IniWindows& ini, const QString& arquivo) {
  gravaArquivoDeConfiguracao(arquivo, [&] { ini.salvar(arquivo); });
}

// clientes.ini and the profile of its code, each only when the folder has none.
void gravaConfiguracao(const QString& pasta, const OpcoesInstalacao& o, const QString& cnpj,
                       ResultadoInstalacao& r) {
  const QString clientes = ArquivoClientes(pasta);
  const QString dados = QStringLiteral("dados_cliente");
  IniWindows ini = leConfiguracao(clientes);
  if (QFileInfo::exists(clientes)) {
    r.codigoCliente =
        LeitorConfiguracao(ini, clientes, nullptr).inteiro(dados, QStringLiteral("codigo"), 0);
  } else {
    ini.escrever(dados, QStringLiteral("codigo"), QStringLiteral("0"));
    ini.escrever(dados, QStringLiteral("nome"), o.orgao);
    ini.escrever(dados, QStringLiteral("web"), QStringLiteral("0"));
    ini.escrever(dados, QStringLiteral("rede"), QStringLiteral("0"));
    ini.escrever(dados, QStringLiteral("ipnome"), QString());
    salva(ini, clientes);
    r.clientesIniCriado = true;
  }
  const QString perfis = ArquivoPerfis(pasta);
  IniWindows ip = leConfiguracao(perfis);
  if (ip.temSecao(SecaoPerfil(r.codigoCliente))) return;
  GravaPerfilCliente(ip, r.codigoCliente, perfilNovo(o, cnpj));
  salva(ip, perfis);
  r.perfilCriado = true;
}

}  // namespace

QString ArquivoClientes(const QString& pasta) {
  // Named as the system reaches it: the file the tool writes and the one its messages name.
  return QDir(caminho::NoSistema(pasta)).filePath(QStringLiteral("clientes.ini"));
}

QString ArquivoPerfis(const QString& pasta) {
  return QDir(caminho::NoSistema(pasta)).filePath(QString::fromLatin1(kArquivoPerfis));
}

bool TemSenhaManutencao(const QString& pasta) {
  IniWindows ini;
  return ini.ler(ArquivoClientes(pasta)) == IniWindows::Leitura::Lido &&
         ini.temChave(QString::fromLatin1(kSecaoInstalacao),
                      QString::fromLatin1(kChaveSenhaManutencao));
}

namespace {

// Keeps the hash of `senha` in clientes.ini of `pasta` (made when missing), every other line and
// the file's encoding as they were; the file is written whole.
void gravaSenhaManutencao(const QString& pasta, const QString& senha) {
  const QString arquivo = ArquivoClientes(pasta);
  IniWindows ini = leConfiguracao(arquivo);
  // Kept as typed: the windows that ask for it do not turn letters into capitals.
  ini.escrever(QString::fromLatin1(kSecaoInstalacao), QString::fromLatin1(kChaveSenhaManutencao),
               GeraHashSenha(senha));
  salva(ini, arquivo);
}

}  // namespace

std::optional<Estacao> EstacaoDaPasta(const QString& pasta) {
  const QString clientes = ArquivoClientes(pasta);
  if (!QFileInfo::exists(clientes)) return std::nullopt;
  const IniWindows ini = leConfiguracao(clientes);
  const LeitorConfiguracao numeros(ini, clientes, nullptr);
  const QString dados = QStringLiteral("dados_cliente");
  const bool web = numeros.logico(dados, QStringLiteral("web"), false);
  const bool rede = numeros.logico(dados, QStringLiteral("rede"), false);
  if (!web && !rede) return std::nullopt;
  // Where the program of the folder looks for its database, as it reads its settings (the
  // profile's server and remote database too); the process's settings are left as they were.
  const TGlobais antes = Global;
  Global = TGlobais{};
  InitializeGlobals(pasta);
  const QString banco = TdmPrincipal::LocalBanco();
  Global = antes;
  // Network mode without a server opens the database of the folder, as the local mode does.
  if (!web && banco == arquivoBanco(pasta)) return std::nullopt;
  return Estacao{web ? QStringLiteral("web=1") : QStringLiteral("rede=1"), banco};
}

void ConfereBanco(const QString& pasta, const QString& comando) {
  if (QFileInfo::exists(arquivoBanco(pasta))) return;
  const std::optional<Estacao> e = EstacaoDaPasta(pasta);
  if (!e)
    throw ErroInstalacao(QStringLiteral("Não há banco de dados em %1.").arg(arquivoBanco(pasta)));
  throw ErroInstalacao(
      QStringLiteral("A pasta %1 é a de uma estação (%2 em %3): ela não guarda banco de dados, e "
                     "o programa dela abre %4. Execute \"tavor-folha-admin %5\" no servidor, com "
                     "a pasta desse banco de dados no lugar de PASTA, sem nenhuma estação com o "
                     "sistema aberto. Nada foi alterado.")
          .arg(QDir::toNativeSeparators(pasta), e->modo,
               QDir::toNativeSeparators(ArquivoClientes(pasta)),
               e->banco.isEmpty()
                   ? QStringLiteral("o banco de dados remoto, que o perfil não informa "
                                    "(BancoRemoto)")
                   : QStringLiteral("o banco de dados %1").arg(e->banco),
               comando));
}

void ConfereInstalacao(const QString& pasta) {
  // Only an installation's folder: a mistyped one gets no clientes.ini of its own. A
  // workstation's keeps its settings here and its database on the server, which the
  // maintenance password does not touch.
  if (!QFileInfo::exists(arquivoBanco(pasta)) && !EstacaoDaPasta(pasta))
    throw ErroInstalacao(
        QStringLiteral("Não há banco de dados em %1, e a pasta não é a de uma estação (rede=1 "
                       "ou web=1 no clientes.ini dela): ela não é a de uma instalação. Nada foi "
                       "alterado.")
            .arg(arquivoBanco(pasta)));
}

void DefineSenhaManutencao(const QString& pasta, const QString& senha) {
  ConfereSenha(senha);
  ConfereInstalacao(pasta);
  gravaSenhaManutencao(pasta, senha);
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

QStringList AnosDasCompetencias(const QStringList& competencias) {
  QList<int> anos;
  for (const QString& c : competencias)
    if (const int ano = Periodo::Le(c).ano(); ano > 0 && !anos.contains(ano)) anos << ano;
  if (anos.isEmpty()) return {};
  std::sort(anos.begin(), anos.end(), std::greater<int>());
  if (!anos.contains(anos.last() - 1)) anos << anos.last() - 1;
  QStringList r;
  for (int a : anos)
    r << QString::number(a);
  return r;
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

namespace {

// The first user's rights: every title the menu grants, numbered in order; nothing typed.
void GravaAcessosDoPrimeiroUsuario(bd::Transacao& t) {
  bd::Comando acesso(t.conexao(),
                     QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) "
                                    "VALUES (:ID, :ACESSO, :TITULO)"));
  int numero = 0;
  for (const QString& titulo : TitulosConcediveisEmOrdemDeGravacao()) {
    acesso.definir({{QStringLiteral("ID"), QString::fromLatin1(kCodigoPrimeiroUsuario)},
                    {QStringLiteral("ACESSO"), QString::number(++numero)},
                    {QStringLiteral("TITULO"), titulo}});
    acesso.executar(t);
  }
}

}  // namespace

void CriaPrimeiroUsuario(bd::Conexao& conexao, const QString& nome, const QString& senha,
                         const QString& cpf) {
  // The options' name and CPF through the checked writer, as every value that enters.
  entrada::Problemas problemas;
  entrada::Gravador gravador(conexao, colunas::Caminho::Instalacao, entrada::Politica::RecusaTudo,
                             problemas);
  const entrada::LinhaConferida usuario =
      gravador.confere(QStringLiteral("USUARIOS"),
                       {{QStringLiteral("IDUSUARIO"), QString::fromLatin1(kCodigoPrimeiroUsuario)},
                        {QStringLiteral("USUARIO"), nome, QStringLiteral("--usuario")},
                        {QStringLiteral("CPF"), cpf.isEmpty() ? bd::Valor() : bd::Valor(cpf),
                         QStringLiteral("--cpf")},
                        {QStringLiteral("SENHA"), GeraHashSenha(SenhaComoDigitada(senha))},
                        {QStringLiteral("NIVEL"), QString::fromUtf8(kNivelAdministrador)},
                        {QStringLiteral("DIGITADO"), kCarimbo}},
                       QStringLiteral("primeiro usuário"));
  if (usuario.recusada)
    throw ErroInstalacao(problemas.textoRecusa(QStringLiteral("o primeiro usuário"), {}));
  bd::Transacao t(conexao);
  gravador.insere(t, usuario);
  GravaAcessosDoPrimeiroUsuario(t);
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
  leConfiguracao(ArquivoClientes(pasta));
  leConfiguracao(ArquivoPerfis(pasta));
  const QString arquivo = arquivoBanco(pasta);
  // A workstation's program opens the installation's database elsewhere: one made here would
  // be a second, whose payroll the other workstations never see.
  if (!QFileInfo::exists(arquivo))
    if (const std::optional<Estacao> e = EstacaoDaPasta(pasta))
      throw ErroInstalacao(
          QStringLiteral("A pasta %1 é a de uma estação (%2 em %3), cujo programa abre %4. Uma "
                         "instalação criada aqui teria um segundo banco de dados, separado, "
                         "cuja folha as outras estações não veem; nada foi criado. Para a senha "
                         "de manutenção desta estação, use \"tavor-folha-admin manutencao\"; "
                         "para uma instalação local nesta pasta, ponha rede=0 e web=0 no "
                         "clientes.ini dela antes.")
              .arg(QDir::toNativeSeparators(pasta), e->modo,
                   QDir::toNativeSeparators(ArquivoClientes(pasta)),
                   e->banco.isEmpty() ? QStringLiteral("o banco de dados remoto")
                                      : QStringLiteral("o banco de dados %1").arg(e->banco)));
  // Never opened here: the program may hold it, and opening it is already a change.
  if (QFileInfo::exists(arquivo) && !ArquivoNaoEBanco(arquivo))
    throw ErroInstalacao(
        QStringLiteral("Já existe um banco de dados em %1; nada foi alterado.").arg(arquivo));
  return r;
}

QString TextoTravaNaoCriada(QLockFile::LockError erro, int numero, const QString& pasta) {
  const QString trava = ArquivoTravaCriacao(pasta);
  if (const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDaTrava(erro, numero, trava))
    return QStringLiteral("O banco de dados não foi criado; nada foi alterado na pasta.\n") +
           TextoFalhaDaMaquina(*f, arquivoBanco(pasta));
  return QStringLiteral(
             "O banco de dados não foi criado; nada foi alterado na pasta.\nNão foi possível "
             "criar o arquivo %1, que impede duas criações ao mesmo tempo na pasta: %2. Depois "
             "de resolver, execute o comando de novo.")
      .arg(QDir::toNativeSeparators(trava), bd::TextoSemCausa(numero));
}

QString TextoFalhaDaMaquina(bd::FalhaDaMaquina f, const QString& arquivo) {
  // The disk is the database's, whatever name it was being made under; a permission is of
  // the file the engine named, or of its folder when the file is not there yet.
  if (f.causa == bd::CausaDaMaquina::SemEspaco || f.local.isEmpty()) f.local = arquivo;
  if (f.banco && f.causa == bd::CausaDaMaquina::SemPermissao && !QFileInfo::exists(f.local))
    f.local = caminho::PastaNoSistema(f.local);
  QString t = bd::TextoDaFalha(f);
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return t + QStringLiteral(". ") + bd::OQueFazer(f) +
         QStringLiteral(" Depois, execute o comando de novo.");
}

bool ArquivoNaoEBanco(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;  // said when it is opened
  // A database opens with its header page: page type 1, then its page size at byte 16.
  const QByteArray h = f.read(20);
  if (h.size() < 20) return true;
  const auto tamanho = quint16(quint8(h[16]) | (quint8(h[17]) << 8));
  const bool potencia = tamanho >= 1024 && tamanho <= 32768 && (tamanho & (tamanho - 1)) == 0;
  return h[0] != 1 || !potencia || f.size() < qint64(tamanho) * 2;
}

QString TextoFalhaDoBanco(const std::exception& erro, const QString& arquivo) {
  const auto* e = dynamic_cast<const bd::ErroBanco*>(&erro);
  // The engine's fault of the machine, or memory that ran out here.
  if (std::optional<bd::FalhaDaMaquina> f = FalhaDaMaquinaDe(erro);
      f && f->causa != bd::CausaDaMaquina::ArquivoInexistente)
    return TextoFalhaDaMaquina(*f, arquivo);
  if (e && e->bancoEmUsoPorOutroProcesso())
    return QStringLiteral(
               "O sistema está aberto nesta instalação e usa o banco de dados %1: feche-o e "
               "execute o comando de novo. Nada foi alterado.")
        .arg(arquivo);
  if (e && e->conexaoPerdida())
    return QStringLiteral(
        "A conexão com o banco de dados foi perdida: o motor do banco de dados a encerrou. O que "
        "não estava gravado quando ela caiu não foi gravado. Execute o comando de novo.");
  using B = bd::ErroBanco;
  if (e && e->recusaDoBanco()) {
    // Opening the file, or a statement on it: the engine's codes say which.
    for (qint64 c : {B::kFalhaDeES, B::kFormatoInvalido, B::kFalhaAoLer, B::kBancoCorrompido,
                     B::kVersaoDiferente, B::kConjuntoDesconhecido, B::kUsuarioOuSenha,
                     B::kSemPermissao, B::kBancoSomenteLeitura, B::kFalhaDeAcesso})
      if (e->tem(c)) return TextoBancoNaoAberto(erro, arquivo);
    return TextoParaOUsuario(erro);
  }
  return TextoBancoNaoAberto(erro, arquivo);
}

namespace {

// The database being made, under a name of this process: the program never takes it for an
// installation's.
const QString kSufixoEmCriacao = QStringLiteral(".criando-");

}  // namespace

QString ArquivoTravaCriacao(const QString& pasta) {
  // Not of the database's name: what a creation leaves of that name is put aside or removed.
  return QDir(caminho::NoSistema(pasta)).filePath(QStringLiteral("SOLVANE.criacao.lock"));
}

namespace {

QString arquivoEmCriacao(const QString& pasta) {
  return arquivoBanco(pasta) + kSufixoEmCriacao + QString::number(::getpid());
}

// What a creation killed before its end left: a database being made by a process that is no
// more. One of a process still running is its own.
void removeRestosDeCriacao(const QString& pasta) {
  const QString prefixo = QString::fromLatin1(kArquivoBanco) + kSufixoEmCriacao;
  for (const QFileInfo& f :
       QDir(caminho::NoSistema(pasta)).entryInfoList({prefixo + u'*'}, QDir::Files)) {
    bool ok = false;
    const qint64 pid = f.fileName().mid(prefixo.size()).toLongLong(&ok);
    if (ok && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
    QFile::remove(f.filePath());
  }
}

// Who holds the creation's lock of `pasta`: the process, its computer and program.
QString TextoCriacaoEmAndamento(const QLockFile& trava, const QString& pasta) {
  qint64 pid = 0;
  QString computador, programa;
  QString quem;
  if (trava.getLockInfo(&pid, &computador, &programa))
    quem = QStringLiteral(" (%1, processo %2 no computador %3)")
               .arg(programa.isEmpty() ? QStringLiteral("tavor-folha-admin") : programa)
               .arg(pid)
               .arg(computador);
  return QStringLiteral(
             "Outra criação de instalação está em andamento na pasta %1%2. Espere que ela "
             "termine e use a instalação que ela criar; nada foi alterado aqui.")
      .arg(QDir::toNativeSeparators(pasta), quem);
}

void confere(const OpcoesInstalacao& o) {
  if (o.confereInterrupcao) o.confereInterrupcao();
}

}  // namespace

ResultadoInstalacao CriaInstalacao(const QString& pasta, const QString& senha,
                                   const OpcoesInstalacao& dadas) {
  const OpcoesInstalacao opcoes = ConfereCriacao(pasta, dadas);
  ConfereSenha(senha);
  if (!opcoes.senhaManutencao.isEmpty()) ConfereSenha(opcoes.senhaManutencao);
  const QString cnpj = cnpjFormatado(opcoes.cnpj);
  const QString arquivo = arquivoBanco(pasta);
  const bool pastaNova = !QFileInfo::exists(pasta);
  try {
    gravacao::CriaPasta(pasta);
  } catch (const gravacao::ErroGravacao& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Criação da pasta %1").arg(pasta), e);
    throw ErroInstalacao(e.texto() + QStringLiteral(" O banco de dados não foi criado."));
  }
  // One creation at a time in a folder: a second one would take the first's database, still
  // being made, for one left by a creation cut short.
  QLockFile trava(ArquivoTravaCriacao(pasta));
  trava.setStaleLockTime(0);
  errno = 0;
  if (!trava.tryLock(0)) {
    const int erro = errno;
    if (pastaNova) QDir().rmdir(pasta);
    // Only a lock another holds is a rival: a folder closed to the account, or a read-only
    // disk, makes none.
    if (trava.error() == QLockFile::LockFailedError)
      throw ErroInstalacao(TextoCriacaoEmAndamento(trava, pasta));
    throw ErroInstalacao(TextoTravaNaoCriada(trava.error(), erro, pasta));
  }
  // Checked again under the lock: a creation that ended meanwhile made its database.
  ConfereCriacao(pasta, dadas);
  removeRestosDeCriacao(pasta);

  // Built under a name of its own: SOLVANE.FDB appears only whole.
  const QString emCriacao = arquivoEmCriacao(pasta);
  // A creation that stops here leaves the folder as it was: a folder it made goes too.
  const auto desfaz = [&] {
    QFile::remove(emCriacao);
    trava.unlock();
    if (pastaNova) QDir().rmdir(pasta);
  };
  bd::Conexao conexao;
  try {
    confere(opcoes);
    bd::OpcoesCriacao o;
    o.escritaForcada = opcoes.escritaForcada;
    bd::ParametrosConexao p = ParametrosLocais(pasta);
    p.banco = emCriacao;
    esquema::CriaBancoNovo(conexao, p, o, [&](int, int) { confere(opcoes); });
    confere(opcoes);
    CriaPrimeiroUsuario(conexao, opcoes.nomeUsuario, senha, CpfFormatado(opcoes.cpf));
    conexao.fechar();
    // What the engine wrote is on the disk before the database takes its name.
    gravacao::Sincroniza(emCriacao);
    confere(opcoes);
  } catch (const gravacao::ErroGravacao& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Criação do banco de dados %1").arg(arquivo), e);
    desfaz();
    throw ErroInstalacao(QStringLiteral("O banco de dados não foi criado; nada foi alterado "
                                        "na pasta.\n") +
                         e.texto());
  } catch (const bd::ErroBanco& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Criação do banco de dados %1").arg(arquivo), e);
    conexao.fechar();
    desfaz();
    throw ErroInstalacao(QStringLiteral("O banco de dados não foi criado; nada foi alterado "
                                        "na pasta.\n") +
                         TextoFalhaDoBanco(e, arquivo));
  } catch (...) {
    conexao.fechar();
    desfaz();
    throw;
  }

  // From here on the creation ends: the settings files, each written whole, then the
  // database in its place.
  ResultadoInstalacao r;
  try {
    gravaConfiguracao(pasta, opcoes, cnpj, r);
    if (!opcoes.senhaManutencao.isEmpty()) gravaSenhaManutencao(pasta, opcoes.senhaManutencao);
    if (QFileInfo::exists(arquivo)) {
      // Checked before anything was made: no database, and put aside, never deleted.
      r.incompletoGuardadoEm =
          arquivo + QStringLiteral(".incompleto-") +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
      poeNoLugar(arquivo, r.incompletoGuardadoEm,
                 QStringLiteral("O banco de dados incompleto ficou como estava e o novo foi "
                                "descartado."));
    }
    // A rename, which every file system makes (a link is not made on exFAT or FAT), and which
    // refuses a file of the name: nothing is written over. Under the folder's lock no other
    // creation puts one there meanwhile, so looking for it first is safe.
    poeNoLugar(emCriacao, arquivo, QStringLiteral("O banco de dados novo foi descartado."));
    gravacao::SincronizaPasta(pasta);
  } catch (...) {
    QFile::remove(emCriacao);
    throw;
  }
  return r;
}

QList<esquema::FalhaComando> AtualizaInstalacao(const QString& pasta,
                                                const ConfereInterrupcao& confere) {
  ConfereBanco(pasta, QStringLiteral("atualizar PASTA"));
  const QString arquivo = arquivoBanco(pasta);
  bd::Conexao conexao;
  try {
    conexao.abrir(ParametrosLocais(pasta));
  } catch (const bd::ErroBanco& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Conexão com o banco de dados %1").arg(arquivo), e);
    throw ErroInstalacao(TextoFalhaDoBanco(e, arquivo));
  }
  return AtualizaBancoDeDados(conexao, [&](int numero, int) {
    if (!confere) return;
    try {
      confere();
    } catch (const Interrompida& i) {
      throw Interrompida(QStringLiteral("Atualização interrompida antes do comando %1. %2 "
                                        "Execute o comando de novo.")
                             .arg(numero)
                             .arg(esquema::ComandosNaoExecutados(numero)),
                         i.sinal());
    }
  });
}

QString CodigoDoUsuario(const QString& codigo) {
  static const int largura =
      colunas::Largura(QStringLiteral("USUARIOS"), QStringLiteral("IDUSUARIO"));
  return codigo.trimmed().rightJustified(largura, QLatin1Char('0'));
}

void DefineSenhaUsuario(const QString& pasta, const QString& codigo, const QString& senha) {
  ConfereSenha(senha);
  const QString id = CodigoDoUsuario(codigo);
  ConfereBanco(pasta, QStringLiteral("senha PASTA ") + id);
  const QString arquivo = arquivoBanco(pasta);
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
      throw ErroInstalacao(
          QStringLiteral("O usuário %1 não existe no banco de dados %2; nada foi alterado.")
              .arg(id, arquivo));
  } catch (const bd::ErroBanco& e) {
    // The user, never the password.
    RegistraFalha(lcAdmin, QStringLiteral("Troca da senha do usuário %1 em %2").arg(id, arquivo),
                  e);
    throw ErroInstalacao(TextoFalhaDoBanco(e, arquivo));
  }
}

}  // namespace instalacao
