#include "app/esquema/AtualizacaoBanco.h"

#include "app/naturezas/Colunas.h"

namespace esquema {

namespace {

// The nine report filters of both audit procedures. A filter of '0' lets every row
// through; any other value demands equality, both sides as VARCHAR(100). A row without
// its MENSAL row fails every MENSAL filter that is not '0' (the left join gives null).
constexpr const char* kFiltrosAuditoria =
    R"(       AND (:pservidor = '0' OR CAST(X.IDSERVIDOR AS VARCHAR(100)) = CAST(:pservidor AS VARCHAR(100)))
       AND (:psituacao = '0' OR CAST(B.SITUACAO AS VARCHAR(100)) = CAST(:psituacao AS VARCHAR(100)))
       AND (:pcargo = '0' OR CAST(B.IDCARGO AS VARCHAR(100)) = CAST(:pcargo AS VARCHAR(100)))
       AND (:pcentro = '0' OR CAST(B.IDCENTRO AS VARCHAR(100)) = CAST(:pcentro AS VARCHAR(100)))
       AND (:plocacao = '0' OR CAST(B.IDLOCACAO AS VARCHAR(100)) = CAST(:plocacao AS VARCHAR(100)))
       AND (:ppccs = '0' OR CAST(B.IDPCCS AS VARCHAR(100)) = CAST(:ppccs AS VARCHAR(100)))
       AND (:pvinculo = '0' OR CAST(D.IDVINCULO AS VARCHAR(100)) = CAST(:pvinculo AS VARCHAR(100)))
       AND (:pbanco = '0' OR CAST(D.IDBANCO AS VARCHAR(100)) = CAST(:pbanco AS VARCHAR(100)))
       AND (:pgruposervidores = '0'
            OR X.IDSERVIDOR IN (SELECT G.IDSERVIDOR
                                  FROM GRUPOSSERVIDORES G
                                 WHERE CAST(G.IDGRUPO AS VARCHAR(100))
                                     = CAST(:pgruposervidores AS VARCHAR(100)))))";

// SpAuditoria01: selectable; the candidates, then each row's figures over both periods.
constexpr const char* kSpAuditoria01 =
    R"(CREATE PROCEDURE SP_AUDITORIA01 (
  e_mesatual VARCHAR(2),
  e_anoatual VARCHAR(4),
  e_mescompara VARCHAR(2),
  e_anocompara VARCHAR(4),
  pservidor VARCHAR(100),
  psituacao VARCHAR(100),
  pcargo VARCHAR(100),
  pcentro VARCHAR(100),
  plocacao VARCHAR(100),
  ppccs VARCHAR(100),
  pvinculo VARCHAR(100),
  pbanco VARCHAR(100),
  pgruposervidores VARCHAR(100))
RETURNS (
  s_idevento VARCHAR(3),
  s_evento VARCHAR(100),
  s_tipo VARCHAR(1),
  s_valoratual NUMERIC(15,2),
  s_quantatual INTEGER,
  s_valorcompara NUMERIC(15,2),
  s_quantcompara INTEGER)
AS
BEGIN
  FOR SELECT E.IDEVENTO, E.EVENTO, E.TIPO
        FROM EVENTOS E
       WHERE E.IDEVENTO IN (SELECT F.IDEVENTO
                              FROM FINANCEIRO F
                             WHERE (F.N_VALOR > 0 AND F.MES = :e_mesatual AND F.ANO = :e_anoatual)
                                OR (F.MES = :e_mescompara AND F.ANO = :e_anocompara))
        INTO :s_idevento, :s_evento, :s_tipo
  DO
  BEGIN
    SELECT COALESCE(SUM(CASE WHEN X.MES = :e_mesatual AND X.ANO = :e_anoatual
                             THEN X.N_VALOR END), 0),
           COUNT(CASE WHEN X.MES = :e_mesatual AND X.ANO = :e_anoatual
                      THEN X.IDEVENTO END),
           COALESCE(SUM(CASE WHEN X.MES = :e_mescompara AND X.ANO = :e_anocompara
                             THEN X.N_VALOR END), 0),
           COUNT(CASE WHEN X.MES = :e_mescompara AND X.ANO = :e_anocompara
                      THEN X.IDEVENTO END)
      FROM FINANCEIRO X
      LEFT JOIN MENSAL B ON B.IDSERVIDOR = X.IDSERVIDOR AND B.MES = X.MES AND B.ANO = X.ANO
      LEFT JOIN SERVIDORES D ON D.IDSERVIDOR = X.IDSERVIDOR
     WHERE X.IDEVENTO = :s_idevento
       AND ((X.MES = :e_mesatual AND X.ANO = :e_anoatual)
         OR (X.MES = :e_mescompara AND X.ANO = :e_anocompara))
       AND X.N_VALOR > 0
@FILTROS@
      INTO :s_valoratual, :s_quantatual, :s_valorcompara, :s_quantcompara;
    SUSPEND;
  END
END)";

// SpAuditoria02: selectable; the candidates, then each row's figures over both periods.
constexpr const char* kSpAuditoria02 =
    R"(CREATE PROCEDURE SP_AUDITORIA02 (
  e_mesatual VARCHAR(2),
  e_anoatual VARCHAR(4),
  e_mescompara VARCHAR(2),
  e_anocompara VARCHAR(4),
  pservidor VARCHAR(100),
  psituacao VARCHAR(100),
  pcargo VARCHAR(100),
  pcentro VARCHAR(100),
  plocacao VARCHAR(100),
  ppccs VARCHAR(100),
  pvinculo VARCHAR(100),
  pbanco VARCHAR(100),
  pgruposervidores VARCHAR(100))
RETURNS (
  s_idservidor VARCHAR(8),
  s_servidor VARCHAR(100),
  s_d_admissao DATE,
  s_quantcreditoatual INTEGER,
  s_valorcreditoatual NUMERIC(15,2),
  s_quantdebitoatual INTEGER,
  s_valordebitoatual NUMERIC(15,2),
  s_quantcreditocompara INTEGER,
  s_valorcreditocompara NUMERIC(15,2),
  s_quantdebitocompara INTEGER,
  s_valordebitocompara NUMERIC(15,2))
AS
BEGIN
  FOR SELECT A.IDSERVIDOR, A.SERVIDOR, A.D_ADMISSAO
        FROM SERVIDORES A
        INTO :s_idservidor, :s_servidor, :s_d_admissao
  DO
  BEGIN
    SELECT COUNT(CASE WHEN X.TIPO = 'C' AND X.MES = :e_mesatual AND X.ANO = :e_anoatual
                      THEN X.IDEVENTO END),
           COALESCE(SUM(CASE WHEN X.TIPO = 'C' AND X.MES = :e_mesatual AND X.ANO = :e_anoatual
                             THEN X.N_VALOR END), 0),
           COUNT(CASE WHEN X.TIPO = 'D' AND X.MES = :e_mesatual AND X.ANO = :e_anoatual
                      THEN X.IDEVENTO END),
           COALESCE(SUM(CASE WHEN X.TIPO = 'D' AND X.MES = :e_mesatual AND X.ANO = :e_anoatual
                             THEN X.N_VALOR END), 0),
           COUNT(CASE WHEN X.TIPO = 'C' AND X.MES = :e_mescompara AND X.ANO = :e_anocompara
                      THEN X.IDEVENTO END),
           COALESCE(SUM(CASE WHEN X.TIPO = 'C' AND X.MES = :e_mescompara AND X.ANO = :e_anocompara
                             THEN X.N_VALOR END), 0),
           COUNT(CASE WHEN X.TIPO = 'D' AND X.MES = :e_mescompara AND X.ANO = :e_anocompara
                      THEN X.IDEVENTO END),
           COALESCE(SUM(CASE WHEN X.TIPO = 'D' AND X.MES = :e_mescompara AND X.ANO = :e_anocompara
                             THEN X.N_VALOR END), 0)
      FROM FINANCEIRO X
      LEFT JOIN MENSAL B ON B.IDSERVIDOR = X.IDSERVIDOR AND B.MES = X.MES AND B.ANO = X.ANO
      LEFT JOIN SERVIDORES D ON D.IDSERVIDOR = X.IDSERVIDOR
     WHERE X.IDSERVIDOR = :s_idservidor
       AND ((X.MES = :e_mesatual AND X.ANO = :e_anoatual)
         OR (X.MES = :e_mescompara AND X.ANO = :e_anocompara))
       AND X.N_VALOR > 0
@FILTROS@
      INTO :s_quantcreditoatual, :s_valorcreditoatual, :s_quantdebitoatual, :s_valordebitoatual,
           :s_quantcreditocompara, :s_valorcreditocompara, :s_quantdebitocompara,
           :s_valordebitocompara;
    SUSPEND;
  END
END)";

// One statement of the list: a column added, a table created or given its key, as the
// declaration of the columns has them, or a statement written here (constraints, indexes,
// procedures).
struct Passo {
  enum class Tipo { Adiciona, Cria, Chave, AlteraTipo, Sql, Procedimento } tipo;
  const char* tabela = nullptr;
  // The columns added by one statement (at most two), or the one whose type it changes.
  const char* colunas[2] = {};
  const char* sql = nullptr;
};

Passo adiciona(const char* tabela, const char* coluna, const char* outra = nullptr) {
  return {Passo::Tipo::Adiciona, tabela, {coluna, outra}};
}
Passo cria(const char* tabela) {
  return {Passo::Tipo::Cria, tabela, {nullptr, nullptr}};
}
Passo chave(const char* tabela) {
  return {Passo::Tipo::Chave, tabela, {nullptr, nullptr}};
}
Passo alteraTipo(const char* tabela, const char* coluna) {
  return {Passo::Tipo::AlteraTipo, tabela, {coluna, nullptr}};
}
Passo sql(const char* texto) {
  return {Passo::Tipo::Sql, nullptr, {nullptr, nullptr}, texto};
}
Passo procedimento(const char* texto) {
  return {Passo::Tipo::Procedimento, nullptr, {nullptr, nullptr}, texto};
}

// The upgrade list, in its fixed order; kPassos[i] is statement i + 1.
const Passo kPassos[] = {
    /*   1 */ adiciona("FINANCEIRO", "I_DIAS"),
    /*   2 */ adiciona("MENSAL", "DECIMO_ANIV"),
    /*   3 */ adiciona("EVENTOS", "CONSIGNAVEL"),
    /*   4 */ adiciona("EVENTOS", "DEDUZCONSIG"),
    /*   5 */ adiciona("FINANCEIRO", "N_VALORPATRONAL"),
    /*   6 */ adiciona("MENSAL", "TIPOBENEFICIO"),
    /*   7 */ adiciona("MENSAL", "SITUACAOFUNCIONAL"),
    /*   8 */ adiciona("EVENTOS", "AUTOMATICO"),
    /*   9 */ adiciona("SERVIDORES", "CATEGORIA_SEFIP"),
    /*  10 */ adiciona("SERVIDORES", "OCORRENCIA"),
    /*  11 */ adiciona("SERVIDORES", "CARTEIRA_PROFISSIONAL"),
    /*  12 */ adiciona("SERVIDORES", "CARTEIRA_SERIE"),
    /*  13 */ adiciona("SERVIDORES", "CARTEIRA_UF"),
    /*  14 */ adiciona("SERVIDORES", "D_CARTEIRA"),
    /*  15 */ cria("TESTE"),
    /*  16 */ chave("TESTE"),
    /*  17 */ adiciona("ORGAO", "ENDERECO"),
    /*  18 */ adiciona("ORGAO", "BAIRRO"),
    /*  19 */ adiciona("ORGAO", "CIDADE"),
    /*  20 */ adiciona("ORGAO", "UF"),
    /*  21 */ adiciona("ORGAO", "EMAIL"),
    /*  22 */ adiciona("ORGAO", "NOME_RESPONSAVEL"),
    /*  23 */ adiciona("ORGAO", "NOME_CONTATO_RESP"),
    /*  24 */ adiciona("ORGAO", "ENDERECO_RESPONSAVEL"),
    /*  25 */ adiciona("ORGAO", "BAIRRO_RESPONSAVEL"),
    /*  26 */ adiciona("ORGAO", "CIDADE_RESPONSAVEL"),
    /*  27 */ adiciona("ORGAO", "UF_RESPONSAVEL"),
    /*  28 */ adiciona("ORGAO", "EMAIL_RESPONSAVEL"),
    /*  29 */ adiciona("ORGAO", "INSCRICAO_RESPONSAVEL"),
    /*  30 */ adiciona("ORGAO", "TIPO_INSC_RESPONSAVEL"),
    /*  31 */ adiciona("ORGAO", "CEP_RESPONSAVEL"),
    /*  32 */ adiciona("ORGAO", "TELEFONE_RESPONSAVEL"),
    /*  33 */ adiciona("ORGAO", "TIPO_INSC_EMPRESA"),
    /*  34 */ adiciona("ORGAO", "CEP_EMPRESA"),
    /*  35 */ adiciona("ORGAO", "TELEFONE_EMPRESA"),
    /*  36 */ adiciona("ORGAO", "CODIGO_FPAS"),
    /*  37 */ adiciona("ORGAO", "CODIGO_GPS"),
    /*  38 */ adiciona("ORGAO", "CODIGO_CNAE"),
    /*  39 */ adiciona("ORGAO", "EMPRESA"),
    /*  40 */ adiciona("ORGAO", "CODIGO_RECOLHIMENTO"),
    /*  41 */ adiciona("ORGAO", "CPF_GESTOR"),
    /*  42 */ adiciona("ORGAO", "CREA"),
    /*  43 */ adiciona("ORGAO", "D_NASCIMENTO_RESPONSAVEL"),
    /*  44 */ adiciona("ORGAO", "NUMERO_RESPONSAVEL"),
    /*  45 */ adiciona("ORGAO", "NUMERO"),
    /*  46 */ adiciona("ORGAO", "CODIGO_IBGE"),
    /*  47 */ adiciona("ORGAO", "CPF_RESPONSAVEL"),
    /*  48 */ adiciona("CENTROS", "CODIGO_UA"),
    /*  49 */ adiciona("CENTROS", "CNPJ_UA"),
    /*  50 */ cria("CONVENIOS"),
    /*  51 */ chave("CONVENIOS"),
    /*  52 */ adiciona("CENTROS", "DIGITADO"),
    /*  53 */ adiciona("CENTROS", "ULTIMO"),
    /*  54 */ adiciona("BANCOS", "DIGITADO"),
    /*  55 */ adiciona("BANCOS", "ULTIMO"),
    /*  56 */ adiciona("SERVIDORES", "DIGITADO"),
    /*  57 */ adiciona("SERVIDORES", "ULTIMO"),
    /*  58 */ adiciona("PARAMETROS", "DIGITADO"),
    /*  59 */ adiciona("PARAMETROS", "ULTIMO"),
    /*  60 */ adiciona("INSS", "DIGITADO"),
    /*  61 */ adiciona("INSS", "ULTIMO"),
    /*  62 */ adiciona("RPPS", "DIGITADO"),
    /*  63 */ adiciona("RPPS", "ULTIMO"),
    /*  64 */ adiciona("IRRF", "DIGITADO"),
    /*  65 */ adiciona("IRRF", "ULTIMO"),
    /*  66 */ adiciona("SFAMILIA_INSS", "DIGITADO"),
    /*  67 */ adiciona("SFAMILIA_INSS", "ULTIMO"),
    /*  68 */ adiciona("SFAMILIA_RPPS", "DIGITADO"),
    /*  69 */ adiciona("SFAMILIA_RPPS", "ULTIMO"),
    /*  70 */ adiciona("BASE_FIXA", "DIGITADO"),
    /*  71 */ adiciona("BASE_FIXA", "ULTIMO"),
    /*  72 */ adiciona("LOCACOES", "DIGITADO"),
    /*  73 */ adiciona("LOCACOES", "ULTIMO"),
    /*  74 */ adiciona("VINCULO", "DIGITADO"),
    /*  75 */ adiciona("VINCULO", "ULTIMO"),
    /*  76 */ adiciona("ESCOLARIDADE", "DIGITADO"),
    /*  77 */ adiciona("ESCOLARIDADE", "ULTIMO"),
    /*  78 */ adiciona("CARGOS", "DIGITADO"),
    /*  79 */ adiciona("CARGOS", "ULTIMO"),
    /*  80 */ adiciona("PCCS", "DIGITADO"),
    /*  81 */ adiciona("PCCS", "ULTIMO"),
    /*  82 */ adiciona("FUNCOES", "DIGITADO"),
    /*  83 */ adiciona("FUNCOES", "ULTIMO"),
    /*  84 */ adiciona("EVENTOS", "DIGITADO"),
    /*  85 */ adiciona("EVENTOS", "ULTIMO"),
    /*  86 */ adiciona("USUARIOS", "DIGITADO"),
    /*  87 */ adiciona("USUARIOS", "ULTIMO"),
    /*  88 */ adiciona("ORGAO", "DIGITADO"),
    /*  89 */ adiciona("ORGAO", "ULTIMO"),
    /*  90 */ cria("USUARIOS_ACESSOS"),
    /*  91 */ chave("USUARIOS_ACESSOS"),
    /*  92 */ adiciona("ORGAO", "ASSINA1"),
    /*  93 */ adiciona("ORGAO", "FUNCAO1"),
    /*  94 */ adiciona("ORGAO", "REGISTRO1"),
    /*  95 */ adiciona("EVENTOS", "PRAZADO"),
    /*  96 */ adiciona("EVENTOS", "PRIORIDADE"),
    /*  97 */ adiciona("FINANCEIRO", "PRIORIDADE"),
    /*  98 */ adiciona("CARGOS", "IDPCCS"),
    /*  99 */ adiciona("LOCACOES", "IDCENTRO"),
    /* 100 */ adiciona("LOCACOES", "IDCENTROcontrato"),
    /* 101 */ adiciona("LOCACOES", "IDCENTROcomissao"),
    /* 102 */ adiciona("SERVIDORES", "SEXO"),
    /* 103 */ adiciona("SERVIDORES", "ESTADOCIVIL"),
    /* 104 */ adiciona("SERVIDORES", "ESCOLARIDADERAIS"),
    /* 105 */ cria("MATERNIDADE"),
    /* 106 */ chave("MATERNIDADE"),
    /* 107 */ adiciona("MENSAL", "I_DiasMaternidade"),
    /* 108 */ adiciona("MENSAL", "N_VlrMaternidade"),
    /* 109 */ adiciona("SERVIDORES", "VINCULO_PRINCIPAL"),
    /* 110 */ cria("GRUPOCENTROS"),
    /* 111 */ chave("GRUPOCENTROS"),
    /* 112 */ cria("GCENTROS"),
    /* 113 */ chave("GCENTROS"),
    /* 114 */
    sql("ALTER TABLE GCENTROS ADD CONSTRAINT FK_GCENTROS FOREIGN KEY (IDGRUPO) REFERENCES "
        "GRUPOCENTROS (IDGRUPO) ON DELETE CASCADE ON UPDATE CASCADE"),
    /* 115 */ cria("SECRETARIAS"),
    /* 116 */ chave("SECRETARIAS"),
    /* 117 */ adiciona("LOCACOES", "IDSECRETARIA"),
    /* 118 */ adiciona("EVENTOS", "VINCULACAO_DIRF"),
    /* 119 */ adiciona("SERVIDORES", "RACA"),
    /* 120 */ adiciona("EVENTOS", "TIRASEFIP"),
    /* 121 */ adiciona("EVENTOS", "TRANSPARENCIA"),
    /* 122 */ adiciona("EVENTOS", "RESUMO"),
    /* 123 */ adiciona("DEPENDENTES", "PENSIONISTA"),
    /* 124 */ adiciona("DEPENDENTES", "CPF_DEP"),
    /* 125 */ adiciona("SERVIDORES", "REGIME"),
    /* 126 */ cria("GRUPOS"),
    /* 127 */ chave("GRUPOS"),
    /* 128 */ cria("GRUPOSSERVIDORES"),
    /* 129 */ chave("GRUPOSSERVIDORES"),
    /* 130 */ adiciona("GRUPOS", "DIGITADO", "ALTERADO"),
    /* 131 */ adiciona("GRUPOSSERVIDORES", "DIGITADO", "ALTERADO"),
    /* 132 */ sql("DROP PROCEDURE SP_AUDITORIA01"),
    /* 133 */ procedimento(kSpAuditoria01),
    /* 134 */ sql("DROP PROCEDURE SP_AUDITORIA02"),
    /* 135 */ procedimento(kSpAuditoria02),
    /* 136 */ adiciona("SERVIDORES", "HOLERITE"),
    /* 137 */ cria("TIPOCOMPROVANTE"),
    /* 138 */ cria("LOTESHOLERITES"),
    /* 139 */ adiciona("LOTESHOLERITES", "MES"),
    /* 140 */ adiciona("LOTESHOLERITES", "ANO"),
    /* 141 */ adiciona("PCCS", "SIOPE_TIPOCATEGORIA"),
    /* 142 */ adiciona("PCCS", "SIOPE_CATEGORIAPROFISSIONAL"),
    /* 143 */ cria("SIOPE_LOCALEXERCICIO"),
    /* 144 */ chave("SIOPE_LOCALEXERCICIO"),
    /* 145 */ adiciona("SERVIDORES", "SIOPE_CODIGOLOCAL"),
    /* 146 */ adiciona("LOTESHOLERITES", "D_TRANSMISSAO"),
    /* 147 */ cria("CATEGORIATIPO"),
    /* 148 */ chave("CATEGORIATIPO"),
    /* 149 */ cria("CATEGORIACODIGO"),
    /* 150 */ chave("CATEGORIACODIGO"),
    /* 151 */ adiciona("SERVIDORES", "I_TIPOCATEGORIA"),
    /* 152 */ adiciona("SERVIDORES", "I_CODIGOCATEGORIA"),
    /* 153 */ adiciona("PCCS", "I_TIPOCATEGORIA"),
    /* 154 */ adiciona("PCCS", "I_CODIGOCATEGORIA"),
    /* 155 */ adiciona("PCCS", "SIOPE"),
    /* 156 */ adiciona("CENTROS", "SIOPE"),
    /* 157 */ adiciona("EVENTOS", "SIOPE"),
    /* 158 */
    sql("ALTER TABLE USUARIOS_ACESSOS ADD CONSTRAINT FK_USUARIOS_ACESSOS_1 FOREIGN KEY (IDUSUARIO) "
        "REFERENCES USUARIOS (IDUSUARIO) ON DELETE CASCADE ON UPDATE CASCADE"),
    /* 159 */ adiciona("SERVIDORES", "D_DEMISSAO"),
    /* 160 */ adiciona("EVENTOS", "DEDUZSEFIP"),
    /* 161 */ adiciona("CONVENIOS", "TIPO_COMPROMISSO"),
    /* 162 */ adiciona("CONVENIOS", "CODIGO_COMPROMISSO"),
    /* 163 */ adiciona("MENSAL", "FGTS"),
    /* 164 */ adiciona("MENSAL", "D_OPCAOFGTS"),
    /* 165 */ cria("SUSTADO"),
    /* 166 */ chave("SUSTADO"),
    /* 167 */ adiciona("SUSTADO", "MOVIMENTO_SEFIP"),
    /* 168 */ cria("IMPORTANDO_SERVIDORES"),
    /* 169 */ chave("IMPORTANDO_SERVIDORES"),
    /* 170 */ adiciona("MENSAL", "N_INSS_ALIQUOTA"),
    /* 171 */ adiciona("MENSAL", "N_RPPS_ALIQUOTA"),
    /* 172 */ adiciona("MENSAL", "N_RPPS_ACIMA"),
    /* 173 */ adiciona("MENSAL", "N_INSS_ACIMA"),
    /* 174 */ adiciona("ORGAO", "DIRF_RESPONSAVEL_NOME"),
    /* 175 */ adiciona("ORGAO", "DIRF_RESPONSAVEL_CPF"),
    /* 176 */ adiciona("ORGAO", "DIRF_RESPONSAVEL_DDD"),
    /* 177 */ adiciona("ORGAO", "DIRF_RESPONSAVEL_TELEFONE"),
    /* 178 */ adiciona("ORGAO", "DIRF_RESPONSAVEL_RAMAL"),
    /* 179 */ adiciona("ORGAO", "DIRF_RESPONSAVEL_FAX"),
    /* 180 */ adiciona("ORGAO", "DIRF_RESPONSAVEL_EMAIL"),
    /* 181 */ cria("RUBRI_CONSIGNADOS"),
    /* 182 */ chave("RUBRI_CONSIGNADOS"),
    /* 183 */ adiciona("EVENTOS", "BASEHORAEXTRA"),
    /* 184 */ adiciona("IMPORTANDO_SERVIDORES", "LOCACAO"),
    /* 185 */ adiciona("IMPORTANDO_SERVIDORES", "CENTRO"),
    /* 186 */ adiciona("SERVIDORES", "ORIGEM_PENSAO"),
    /* 187 */ adiciona("EVENTOS", "PENSAO_TIPO"),
    /* 188 */ adiciona("EVENTOS", "PENSAO_TIPO_02"),
    /* 189 */ adiciona("EVENTOS", "PENSAO_TIPO_03"),
    /* 190 */ adiciona("CONVENIOS", "REMESSA"),
    /* 191 */ adiciona("EVENTOS", "MANAD"),
    /* 192 */ adiciona("SERVIDORES", "TRANSPARENCIA"),
    /* 193 */ cria("USUARIOS_CENTROS"),
    /* 194 */ chave("USUARIOS_CENTROS"),
    /* 195 */
    sql("ALTER TABLE USUARIOS_CENTROS ADD CONSTRAINT FK_USUARIOS_CENTROS_1 FOREIGN KEY (IDUSUARIO) "
        "REFERENCES USUARIOS (IDUSUARIO) ON DELETE CASCADE ON UPDATE CASCADE"),
    /* 196 */ adiciona("SERVIDORES", "PENSAO_MATRICULA"),
    /* 197 */ adiciona("SERVIDORES", "PENSAO_NOME"),
    /* 198 */ adiciona("SERVIDORES", "PENSAO_CPF"),
    /* 199 */ adiciona("SERVIDORES", "PENSAO_PISPASEP"),
    /* 200 */ adiciona("SERVIDORES", "PENSAO_RELACAO"),
    /* 201 */ adiciona("SERVIDORES", "PENSAO_NASCIMENTO"),
    /* 202 */ adiciona("SERVIDORES", "PENSAO_FALECIMENTO"),
    /* 203 */ adiciona("SERVIDORES", "CONJUGE"),
    /* 204 */ adiciona("SERVIDORES", "DESCRICAOESCOLARIDADE"),
    /* 205 */ adiciona("CARGOS", "CARGO_ESPECIFICACAO"),
    /* 206 */ adiciona("CARGOS", "CARGO_ELEGIBILIDADE"),
    /* 207 */ adiciona("SERVIDORES", "BANCO_OPERACAO_SEM"),
    /* 208 */ adiciona("CONVENIOS", "NSA"),
    // Passwords are kept as hashes, longer than the width the column always had.
    /* 209 */ alteraTipo("USUARIOS", "SENHA"),
    // The payroll reads a whole period at once (every month record and entry of it): the
    // period indexes new databases are created with, added to databases that predate them.
    /* 210 */ sql("CREATE INDEX IX_MENSAL_PERIODO ON MENSAL (ANO, MES, IDSERVIDOR)"),
    /* 211 */ sql("CREATE INDEX IX_FINANCEIRO_PERIODO ON FINANCEIRO (ANO, MES, IDSERVIDOR)"),
    // The payslip-service codes are computed as the largest plus one: two workstations saving
    // at the same moment must not store the same one. Where older rows already repeat a
    // code the statement fails (and is logged) and the table stays as it was.
    /* 212 */ sql("ALTER TABLE TIPOCOMPROVANTE ADD CONSTRAINT UQ_TIPOCOMPROVANTE UNIQUE (IDTIPO)"),
    /* 213 */ sql("ALTER TABLE LOTESHOLERITES ADD CONSTRAINT UQ_LOTESHOLERITES UNIQUE (IDLOTE)"),
};

QString comProcedimento(const char* texto) {
  return QString::fromLatin1(texto).replace(QStringLiteral("@FILTROS@"),
                                            QString::fromLatin1(kFiltrosAuditoria));
}

const colunas::Tabela& tabelaDe(const Passo& p) {
  const colunas::Tabela* t = colunas::ProcuraTabela(QString::fromLatin1(p.tabela));
  if (!t) qFatal("upgrade statement names a table the schema does not declare: %s", p.tabela);
  return *t;
}

const colunas::Coluna& colunaDe(const colunas::Tabela& t, const char* nome) {
  const colunas::Coluna* c = t.coluna(QString::fromLatin1(nome));
  if (!c) qFatal("upgrade statement names a column the schema does not declare: %s", nome);
  return *c;
}

QString texto(const Passo& p) {
  switch (p.tipo) {
    case Passo::Tipo::Adiciona: {
      const colunas::Tabela& t = tabelaDe(p);
      QStringList partes;
      for (const char* c : p.colunas)
        if (c) partes << QStringLiteral("ADD ") + colunaDe(t, c).definicaoSql();
      return QStringLiteral("ALTER TABLE %1 ").arg(t.nome) + partes.join(QStringLiteral(", "));
    }
    case Passo::Tipo::Cria:
      return tabelaDe(p).criacaoSql();
    case Passo::Tipo::Chave:
      return tabelaDe(p).chaveSql();
    case Passo::Tipo::AlteraTipo: {
      const colunas::Tabela& t = tabelaDe(p);
      const colunas::Coluna& c = colunaDe(t, p.colunas[0]);
      return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
          .arg(t.nome, c.nome, c.tipoSql());
    }
    case Passo::Tipo::Procedimento:
      return comProcedimento(p.sql);
    case Passo::Tipo::Sql:
      break;
  }
  return QString::fromLatin1(p.sql);
}

}  // namespace

const QStringList& ComandosAtualizacao() {
  static const QStringList comandos = [] {
    QStringList r;
    for (const Passo& p : kPassos)
      r.append(texto(p));
    return r;
  }();
  return comandos;
}

}  // namespace esquema
