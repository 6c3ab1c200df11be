#include "CenarioSicap.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include "app/dados/Conexao.h"
#include "support/FixturasBanco.h"

namespace cenario_sicap {

namespace {

// A valid CPF for each employee: 123.456.78n with its check digits.
QString Cpf(const QString& id) {
  static const char* const kCpfs[] = {"123.456.781-43", "123.456.782-24", "123.456.783-05",
                                      "123.456.784-96"};
  return QString::fromLatin1(kCpfs[id.right(1).toInt() - 1]);
}

void Servidor(bd::Conexao& con, const QString& id, const QString& nome, const bd::Valor& mae,
              const QString& sicap) {
  ::Insere(con, ServidorTeste{.id = id, .nome = nome});
  con.executar(QStringLiteral("UPDATE SERVIDORES SET MAE = :MAE, TITULO = :TITULO, CPF = :CPF, "
                              "SICAP = :SICAP, IDESCOLARIDADE = '7' WHERE IDSERVIDOR = :ID"),
               {{QStringLiteral("MAE"), mae},
                {QStringLiteral("TITULO"), QStringLiteral("123")},
                {QStringLiteral("CPF"), Cpf(id)},
                {QStringLiteral("SICAP"), sicap},
                {QStringLiteral("ID"), id}});
}

void Mes(bd::Conexao& con, const QString& id, const QString& mes, const QString& centro,
         Dinheiro bruto) {
  ::Insere(con, MensalTeste{.servidor = id,
                            .mes = mes,
                            .cargo = QStringLiteral("0001"),
                            .centro = centro,
                            .locacao = QStringLiteral("0001"),
                            .bruto = bruto,
                            .liquido = bruto});
}

}  // namespace

void Insere(bd::Conexao& con) {
  for (const char* s : {
           "INSERT INTO CARGOS (IDCARGO, CARGO, CBO, N_CARGA_HORARIA) "
           "VALUES ('0001', 'PROFESSOR', '2312.10', 37.50)",
           "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
           "VALUES ('0012', 'EDUCACAO', '0001', '12.345.678/0001-95')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
           "VALUES ('0013', 'SAUDE', '0002', '98.765.432/0001-98')",
       })
    con.executar(QString::fromLatin1(s));
  Servidor(con, QStringLiteral("00000001"), QStringLiteral("ANA & FILHOS <LTDA>"),
           QStringLiteral("ANA"), QStringLiteral("S"));
  Servidor(con, QStringLiteral("00000002"), QStringLiteral("JOÃO DA CONCEIÇÃO"), bd::Valor(),
           QStringLiteral("S"));
  Servidor(con, QStringLiteral("00000003"), QStringLiteral("FORA DO SICAP"),
           QStringLiteral("MARIA"), QStringLiteral("N"));
  Servidor(con, QStringLiteral("00000004"), QStringLiteral("OUTRA UNIDADE"),
           QStringLiteral("MARIA"), QStringLiteral("S"));
  for (const char* mes : {"02", "03", "04", "05"}) {
    const QString m = QString::fromLatin1(mes);
    Mes(con, QStringLiteral("00000001"), m, QStringLiteral("0012"), R("1234,50"));
    Mes(con, QStringLiteral("00000002"), m, QStringLiteral("0012"),
        m == QLatin1String("04") ? R("2000,00") : R("1000,00"));
    Mes(con, QStringLiteral("00000003"), m, QStringLiteral("0012"), R("500,00"));
    Mes(con, QStringLiteral("00000004"), m, QStringLiteral("0013"), R("500,00"));
    for (const char* id : {"00000001", "00000002", "00000003", "00000004"}) {
      ::Insere(con, LancamentoTeste{.servidor = QString::fromLatin1(id),
                                    .mes = m,
                                    .evento = QStringLiteral("101"),
                                    .valor = R("1234,50")});
      ::Insere(con, LancamentoTeste{.servidor = QString::fromLatin1(id),
                                    .mes = m,
                                    .evento = QStringLiteral("998"),
                                    .tipo = QStringLiteral("D"),
                                    .valor = R("-15,20")});
    }
  }
}

QList<Registro> Le(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    QTest::qFail(qPrintable(QStringLiteral("arquivo ausente: ") + caminho), __FILE__, __LINE__);
    return {};
  }
  QXmlStreamReader xml(&f);
  QList<Registro> registros;
  int nivel = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      ++nivel;
      if (nivel == 2) registros.append(Registro());
      if (nivel == 3) {
        const QString tag = xml.name().toString();
        registros.last().append({tag, xml.readElementText()});
        --nivel;
      }
    } else if (xml.isEndElement()) {
      --nivel;
    }
  }
  if (xml.hasError())
    QTest::qFail(qPrintable(caminho + QStringLiteral(": ") + xml.errorString()), __FILE__,
                 __LINE__);
  return registros;
}

QByteArray Bytes(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Valor(const Registro& r, const QString& tag) {
  for (const auto& [t, v] : r)
    if (t == tag) return v;
  return QStringLiteral("<ausente>");
}

}  // namespace cenario_sicap
