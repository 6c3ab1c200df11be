#include "uGlobal.h"

#include <QDir>

#include "uIniWindows.h"
#include "uPerfilCliente.h"

TGlobais Global;

namespace {

struct EventoSistema {
  const char* codigo;
  const char16_t* nome;
  const char* tipo;
};

// The built-in events in their fixed order: thirteen credits, then seven debits.
constexpr EventoSistema kEventosSistema[20] = {
    {"100", u"Salário base", "C"},
    {"101", u"Vencimentos", "C"},
    {"102", u"Subsídios", "C"},
    {"103", u"Comissão de cargo", "C"},
    {"191", u"Anuênio", "C"},
    {"192", u"Triênio", "C"},
    {"193", u"Quinquênio", "C"},
    {"194", u"Decênio", "C"},
    {"200", u"Décimo terceiro", "C"},
    {"887", u"Salário Maternidade - RPPS", "C"},
    {"888", u"Salário Maternidade - INSS", "C"},
    {"897", u"Salário Família - RPPS", "C"},
    {"898", u"Salário Família - INSS", "C"},
    {"991", u"Faltas", "D"},
    {"994", u"RPPS Décimo", "D"},
    {"995", u"INSS Décimo", "D"},
    {"996", u"IRRF Décimo", "D"},
    {"997", u"RPPS", "D"},
    {"998", u"INSS", "D"},
    {"999", u"IRRF", "D"},
};

}  // namespace

TEventoSistema EventoSistemaPadrao(int i) {
  assert(i >= 1 && i <= 20);
  const EventoSistema& e = kEventosSistema[i - 1];
  return {QString::fromLatin1(e.codigo), QString::fromUtf16(e.nome), QString::fromLatin1(e.tipo)};
}

void ReiniciaGlobais() {
  Global = TGlobais{};
}

void InitializeGlobals() {
  TGlobais& g = Global;

  // 1. The program folder is where the process was started, not where its file lies.
  g.PastaSistema = QDir::currentPath();

  // 2. Installation file; everything takes its default when the file or a key is missing.
  IniWindows ini;
  ini.carregar(QDir(g.PastaSistema).filePath(QStringLiteral("clientes.ini")));
  const QString dados = QStringLiteral("dados_cliente");
  const int codigo = ini.lerInteiro(dados, QStringLiteral("codigo"), 0);
  const bool web = ini.lerLogico(dados, QStringLiteral("web"), false);
  const bool rede = ini.lerLogico(dados, QStringLiteral("rede"), false);
  const QString ipnome = ini.lerTexto(dados, QStringLiteral("ipnome"));

  // Secrets and installation-wide values. Their defaults are the values every
  // installation had; an installation changes them in clientes.ini, section instalacao.
  const QString inst = QStringLiteral("instalacao");
  g.UsuarioBanco = ini.lerTexto(inst, QStringLiteral("usuario_banco"), QStringLiteral("sysdba"));
  g.SenhaBanco = ini.lerTexto(inst, QStringLiteral("senha_banco"), QStringLiteral("quillbarn"));
  g.BancoTamaril = ini.lerTexto(inst, QStringLiteral("banco_tamaril"),
                                QDir(g.PastaSistema).filePath(QStringLiteral("TAMARIL.FDB")));

  // 3. Maintenance password of the risky tools.
  g.SenhaManutencao =
      ini.lerTexto(inst, QStringLiteral("senha_manutencao"), QStringLiteral("TRIMBALOQUEZ"));

  // 4.-6. Shell flags and report look.
  g.LoginEfetuado = false;
  g.AlternaCorFaixa = true;
  g.AlternaCorSubFaixa = true;
  g.CorFaixa1 = QStringLiteral("clSilver");
  g.CorFaixa2 = QStringLiteral("clWhite");
  g.CorSubFaixa1 = QStringLiteral("clSkyBlue");
  g.CorSubFaixa2 = QStringLiteral("clWhite");
  g.CorCabecalhoColunas = QStringLiteral("clSilver");
  g.TituloRelatorio.clear();

  // 7.-9.
  g.NomeEstado =
      ini.lerTexto(inst, QStringLiteral("nome_estado"), QStringLiteral("ESTADO DE ALAGOAS"));
  g.ChaveSenha = kChaveSenha;
  g.TituloSistema = QString::fromUtf8(kTituloSistema);

  // 10.
  g.CodigoCliente = codigo;
  g.ModoWeb = web;
  g.ModoRede = rede;

  // 11. The installation profile of the code, when the profiles file has one.
  IniWindows perfis;
  perfis.carregar(QDir(g.PastaSistema).filePath(QString::fromLatin1(kArquivoPerfis)));
  if (const auto p = LePerfilCliente(perfis, codigo)) {
    g.OrgaoIdEmpresa = p->OrgaoIdEmpresa;
    g.OrgaoCNPJ = p->OrgaoCNPJ;
    g.OrgaoCodigoUA = p->OrgaoCodigoUA;
    g.OrgaoNome = p->OrgaoNome;
    g.OrgaoEndereco = p->OrgaoEndereco;
    g.OrgaoBairro = p->OrgaoBairro;
    g.OrgaoCEP = p->OrgaoCEP;
    g.OrgaoCidade = p->OrgaoCidade;
    g.OrgaoUF = p->OrgaoUF;
    g.OrgaoTelefone = p->OrgaoTelefone;
    g.OrgaoEmail = p->OrgaoEmail;
    g.OrgaoCodigoIBGE = p->OrgaoCodigoIBGE;
    g.OrgaoResponsavel = p->OrgaoResponsavel;
    g.OrgaoResponsavelCPF = p->OrgaoResponsavelCPF;
    g.NomeFundoPrevidencia = p->NomeFundoPrevidencia;
    g.BancoRemoto = p->BancoRemoto;
    g.ServidorBanco = p->ServidorBanco.isEmpty() ? ipnome : p->ServidorBanco;
    g.SeparadorServidor = p->SeparadorServidor;
    g.MesDe30Dias = p->MesDe30Dias;
    g.DecimoAniversarioPadrao = p->DecimoAniversarioPadrao;
    g.NSAAutomatico = p->NSAAutomatico;
    g.CodigoEmpresaHolerite = p->CodigoEmpresaHolerite;
    g.ListaOrgaos = p->ListaOrgaos;
    g.ListaCompetencias = p->ListaCompetencias;
    g.ListaAnos = p->ListaAnos;
    g.EventoConsignadoBB = p->EventoConsignadoBB;
    g.EventoConsignadoCaixa = p->EventoConsignadoCaixa;
    g.EventoConsignadoBradesco = p->EventoConsignadoBradesco;
    g.EventoConsignadoBradescoFinanciamento = p->EventoConsignadoBradescoFinanciamento;
    g.EventoConsignadoBMG = p->EventoConsignadoBMG;
    g.EventoConsignadoBV = p->EventoConsignadoBV;
  }

  // 12. The built-in system events.
  for (int i = 1; i <= 20; ++i) {
    const TEventoSistema e = EventoSistemaPadrao(i);
    g.EventosSistemaCodigos[i] = e.Codigo;
    g.EventosSistemaNomes[i] = e.Nome;
    g.EventosSistemaTipos[i] = e.Tipo;
  }
}
