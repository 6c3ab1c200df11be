#include "registers/FiltrosServidor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/janelas/uControles.h"
#include "app/nucleo/Mensagens.h"
#include "registers/LogCadastros.h"
#include "registers/ProtocoloProcura.h"

namespace cad {

CampoFiltro AdicionaFiltro(QGridLayout* grade, int linha, const QString& rotulo,
                           const char* nomeCodigo, const char* nomeNome, const QString& escolhe,
                           const QString& limpa, const QString& procura, QWidget* dono,
                           const Protecao& protege) {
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
  QObject::connect(pega, &QPushButton::clicked, dono, [c, procura, dono, protege] {
    const auto escolhe = [&] {
      const EscolhaProcura e = EscolheNaProcura(procura, dono);
      if (!e.feita()) return;
      c.codigo->setText(e.codigo);
      c.nome->setText(e.nome);
    };
    if (protege)
      protege(escolhe);
    else
      ExecutaMostrandoFalha(lcCadastros, procura, escolhe);
  });
  QObject::connect(apaga, &QPushButton::clicked, dono, [c] {
    c.codigo->clear();
    c.nome->clear();
  });
  return c;
}

const DescricaoFiltroServidor kFiltrosServidor[kQuantidadeFiltrosServidor] = {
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

QList<CampoFiltro> AdicionaFiltrosServidor(QGridLayout* grade, int& linha, bool comGrupo,
                                           QWidget* dono, const Protecao& protege) {
  QList<CampoFiltro> campos;
  for (const DescricaoFiltroServidor& f : kFiltrosServidor) {
    if (!comGrupo && campos.size() == 8) break;
    campos << AdicionaFiltro(grade, linha++, QString::fromUtf8(f.rotulo), f.codigo, f.nome,
                             QString::fromLatin1(f.escolhe), QString::fromLatin1(f.limpa),
                             QString::fromLatin1(f.procura), dono, protege);
  }
  SituacaoAtiva(campos);
  return campos;
}

void SituacaoAtiva(const QList<CampoFiltro>& filtros) {
  filtros[1].codigo->setText(QStringLiteral("ATIVO"));
  filtros[1].nome->setText(QStringLiteral("ATIVO"));
}

}  // namespace cad
