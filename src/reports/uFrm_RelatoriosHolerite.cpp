#include "reports/uFrm_RelatoriosHolerite.h"

namespace {

const char kLiquidoPositivo[] = "INFORMACOES.N_LIQUIDO > 0";

}  // namespace

TFrm_HoleritesFiltros::TFrm_HoleritesFiltros(bd::Conexao& conexao)
    : TFrm_Holerite(
          conexao,
          SqlFuncionarios(QString::fromLatin1(kLiquidoPositivo) + QStringLiteral(" AND ") +
                          BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("S"),
                                                                  QStringLiteral("INFORMACOES")))),
          {}) {}

void TFrm_HoleritesFiltros::Abre(const Periodo& periodo, const FiltrosRelatorio& filtros) {
  bd::Parametros p;
  for (const auto& [nome, valor] : filtros.valores())
    p(nome, valor);
  AbreHolerites(periodo, p);
}

TFrm_HoleriteFaixa::TFrm_HoleriteFaixa(bd::Conexao& conexao, const QString& coluna)
    : TFrm_Holerite(conexao,
                    SqlFuncionarios(QString::fromLatin1(kLiquidoPositivo) +
                                    QStringLiteral(" AND INFORMACOES.SITUACAO = 'ATIVO' AND "
                                                   "%1 >= :UM AND %1 <= :DOIS")
                                        .arg(coluna)),
                    {}) {}

void TFrm_HoleriteFaixa::Abre(const Periodo& periodo, const QString& um, const QString& dois) {
  AbreHolerites(periodo, {{QStringLiteral("UM"), um}, {QStringLiteral("DOIS"), dois}});
}

TFrm_HoleritesCentros::TFrm_HoleritesCentros(bd::Conexao& conexao)
    : TFrm_HoleriteFaixa(conexao, QStringLiteral("INFORMACOES.IDCENTRO")) {}

TFrm_HoleritesLocacoes::TFrm_HoleritesLocacoes(bd::Conexao& conexao)
    : TFrm_HoleriteFaixa(conexao, QStringLiteral("INFORMACOES.IDLOCACAO")) {}
