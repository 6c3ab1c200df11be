#include "payroll/janelas_ferramentas/JanelasFerramentas.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/ferramentas/AjustesCadastro.h"
#include "payroll/janelas_ferramentas/LogFerramentas.h"
#include "registers/CatalogoProcuras.h"
#include "registers/ProtocoloProcura.h"

namespace ferramentas {

QString EscolhaDigitada(const cad::DescricaoProcura& d, const QString& digitado) {
  const QString codigo =
      d.chaveTexto ? CompletaComZeros(digitado.trimmed(), d.larguraChave) : digitado.trimmed();
  // The lookup's own rows, narrowed to the code: the same columns in the same places.
  bd::Parametros p = d.parametros ? d.parametros() : bd::Parametros{};
  p(QStringLiteral("CODIGO_DIGITADO"), codigo);
  const std::optional<bd::Linha> linha = ConexaoPrincipal().primeira(
      QStringLiteral("SELECT * FROM (%1) P WHERE P.%2 = :CODIGO_DIGITADO")
          .arg(d.sql, d.colunaChave),
      p);
  const auto coluna = [&](int i) {
    return linha && i < linha->valores().size() ? linha->valores()[i].texto() : QString();
  };
  if (d.codigo) Global.*d.codigo = coluna(0);
  if (d.nome) Global.*d.nome = d.nomeIgualCodigo ? coluna(0) : coluna(1);
  for (const auto& [i, variavel] : d.outrasVariaveis)
    Global.*variavel = coluna(i);
  return codigo;
}

QLineEdit* EdicaoSomenteLeitura(const char* nome, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}

QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai) {
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

CampoFiltro AdicionaFiltro(QGridLayout* grade, int linha, const QString& rotulo,
                           const char* nomeCodigo, const char* nomeNome, const QString& escolhe,
                           const QString& limpa, const QString& procura, QWidget* dono) {
  CampoFiltro c{EdicaoSomenteLeitura(nomeCodigo, dono), EdicaoSomenteLeitura(nomeNome, dono)};
  const QString base = QString::fromLatin1(nomeCodigo);
  auto* pega = NovoBotao("", escolhe, dono);
  pega->setObjectName(QStringLiteral("Botao_Escolhe") + base);
  auto* apaga = NovoBotao("", limpa, dono);
  apaga->setObjectName(QStringLiteral("Botao_Limpa") + base);
  grade->addWidget(new QLabel(rotulo, dono), linha, 0);
  grade->addWidget(c.codigo, linha, 1);
  grade->addWidget(pega, linha, 2);
  grade->addWidget(apaga, linha, 3);
  grade->addWidget(c.nome, linha, 4);
  QObject::connect(pega, &QPushButton::clicked, dono, [c, procura, dono] {
    const cad::EscolhaProcura e = cad::EscolheNaProcura(procura, dono);
    if (!e.feita()) return;
    c.codigo->setText(e.codigo);
    c.nome->setText(e.nome);
  });
  QObject::connect(apaga, &QPushButton::clicked, dono, [c] {
    c.codigo->clear();
    c.nome->clear();
  });
  return c;
}

QList<CampoFiltro> AdicionaFiltrosServidor(QGridLayout* grade, int& linha, bool comGrupo,
                                           QWidget* dono) {
  struct F {
    const char* rotulo;
    const char *codigo, *nome, *escolhe, *limpa, *procura;
  };
  static constexpr F kFiltros[] = {
      {"Servidor", "CServidor", "DServidor", "&1", "&2", "TFrm_ProcuraServidor"},
      {"Situação", "CSituacao", "DSituacao", "&3", "&4", "TFrm_ProcuraSituacao"},
      {"Cargo", "CCargo", "DCargo", "&5", "&6", "TFrm_ProcuraCargos"},
      {"Centro de Custo", "CCentro", "DCentro", "&7", "&8", "TFrm_ProcuraCentros"},
      {"Locação", "CLocacao", "DLocacao", "&9", "&a", "TFrm_ProcuraLocacoes"},
      {"PCCS", "CPCCS", "DPCCS", "&b", "&c", "TFrm_ProcuraPCCS"},
      {"Vínculo Empregatício", "CVinculo", "DVinculo", "&d", "&e", "TFrm_ProcuraVinculos"},
      {"Banco", "CBanco", "DBanco", "&f", "&g", "TFrm_ProcuraBancos"},
      {"Grupo Servidores", "CGrupoServidores", "DGrupoServidores", "&h", "&i",
       "TFrm_ProcuraGrupoServidores"},
  };
  QList<CampoFiltro> campos;
  for (const F& f : kFiltros) {
    if (!comGrupo && campos.size() == 8) break;
    campos << AdicionaFiltro(grade, linha++, QString::fromUtf8(f.rotulo), f.codigo, f.nome,
                             QString::fromLatin1(f.escolhe), QString::fromLatin1(f.limpa),
                             QString::fromLatin1(f.procura), dono);
  }
  campos[1].codigo->setText(QStringLiteral("ATIVO"));
  campos[1].nome->setText(QStringLiteral("ATIVO"));
  return campos;
}

Filtros FiltrosDe(const QList<CampoFiltro>& campos) {
  Filtros f;
  QString* destinos[] = {&f.servidor, &f.situacao, &f.cargo, &f.centro, &f.locacao,
                         &f.pccs,     &f.vinculo,  &f.banco, &f.grupo};
  for (int i = 0; i < campos.size(); ++i)
    *destinos[i] = campos[i].codigo->text();
  return f;
}

bool ExecutaFerramenta(const QString& contexto, const std::function<void()>& corpo) {
  try {
    corpo();
    return true;
  } catch (const std::exception& e) {
    RegistraFalha(lcFerramentas, contexto, e);
    Erro(TextoDoErro(e));
    return false;
  }
}

void MostraIgnorados(const QList<Ignorado>& ignorados) {
  if (!ignorados.isEmpty()) Atencao(ResumoIgnorados(ignorados));
}

}  // namespace ferramentas
