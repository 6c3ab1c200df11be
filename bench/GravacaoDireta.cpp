#include "../bench/GravacaoDireta.h"

#include <firebird/Interface.h>

#include <QElapsedTimer>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/dados/Conexao.h"
#include "app/dados/uWin1252.h"
#include "payroll/ColunasFicha.h"

using namespace Firebird;

namespace bench {

namespace {

// A statement's input message: its fields as the engine describes them, looked up once.
class Entrada {
 public:
  Entrada(IStatement* s, ThrowStatusWrapper* st) : st_(st), meta_(s->getInputMetadata(st)) {
    const unsigned n = meta_->getCount(st);
    for (unsigned i = 0; i < n; ++i)
      campos_.push_back({meta_->getType(st, i) & ~1u, meta_->getLength(st, i),
                         meta_->getScale(st, i), meta_->getOffset(st, i),
                         meta_->getNullOffset(st, i)});
    buf_.assign(meta_->getMessageLength(st), 0);
  }
  ~Entrada() { meta_->release(); }
  Entrada(const Entrada&) = delete;
  Entrada& operator=(const Entrada&) = delete;

  IMessageMetadata* meta() const { return meta_; }
  unsigned char* buffer() { return buf_.data(); }

  void nulo(unsigned i) { poe<short>(campos_[i].nulo, -1); }

  void texto(unsigned i, const QString& s) {
    const Campo& c = campos_[i];
    const QByteArray b = win1252::codificarOuFalhar(s);
    if (unsigned(b.size()) > c.tamanho) throw std::runtime_error("string right truncation");
    unsigned char* p = buf_.data() + c.deslocamento;
    if (c.tipo == SQL_VARYING) {
      poe<unsigned short>(c.deslocamento, static_cast<unsigned short>(b.size()));
      p += 2;
    } else {
      std::memset(p + b.size(), ' ', c.tamanho - unsigned(b.size()));
    }
    std::memcpy(p, b.constData(), std::size_t(b.size()));
    poe<short>(c.nulo, 0);
  }

  // mantissa × 10^escala, in the field's own type and scale.
  void numero(unsigned i, std::int64_t mantissa, int escala) {
    const Campo& c = campos_[i];
    for (; escala > c.escala; --escala)
      mantissa *= 10;
    for (; escala < c.escala; ++escala)
      mantissa /= 10;
    switch (c.tipo) {
      case SQL_SHORT:
        poe<std::int16_t>(c.deslocamento, std::int16_t(mantissa));
        break;
      case SQL_LONG:
        poe<std::int32_t>(c.deslocamento, std::int32_t(mantissa));
        break;
      case SQL_INT64:
        poe<std::int64_t>(c.deslocamento, mantissa);
        break;
      default:
        throw std::runtime_error("a number for a column that is not an integer or a decimal");
    }
    poe<short>(c.nulo, 0);
  }

  void data(unsigned i, const QDate& d) {
    if (!d.isValid()) return nulo(i);
    poe<ISC_DATE>(campos_[i].deslocamento, ISC_DATE(d.toJulianDay() - 2400001));
    poe<short>(campos_[i].nulo, 0);
  }

  // The fields of `r` that `colunas` list, from field `i` on; the next field's index.
  template <typename R>
  unsigned registro(unsigned i, const R& r, const QVector<calculo::Coluna<R>>& colunas) {
    for (const calculo::Coluna<R>& c : colunas) {
      std::visit(
          [&](auto membro) {
            const auto& v = r.*membro;
            using T = std::remove_cvref_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
              texto(i, v);
            else if constexpr (std::is_same_v<T, Dinheiro>)
              numero(i, v.centavos(), -2);
            else if constexpr (std::is_same_v<T, int>)
              numero(i, v, 0);
            else if constexpr (std::is_same_v<T, QDate>)
              data(i, v);
            else if constexpr (std::is_same_v<T, bd::Decimal>)
              numero(i, v.mantissa, v.escala);
            else
              texto(i, v ? QStringLiteral("S") : QStringLiteral("N"));
          },
          c.campo);
      ++i;
    }
    return i;
  }

 private:
  struct Campo {
    unsigned tipo, tamanho;
    int escala;
    unsigned deslocamento, nulo;
  };
  template <typename T>
  void poe(unsigned deslocamento, T v) {
    std::memcpy(buf_.data() + deslocamento, &v, sizeof v);
  }

  ThrowStatusWrapper* st_;
  IMessageMetadata* meta_;
  std::vector<Campo> campos_;
  std::vector<unsigned char> buf_;
};

}  // namespace

double GravaDireto(const bd::ParametrosConexao& banco, const QVector<calculo::Ficha>& fichas,
                   const QString& mes, const QString& ano) {
  IMaster* m = fb_get_master_interface();
  ThrowStatusWrapper st(m->getStatus());
  IAttachment* att = nullptr;
  ITransaction* tr = nullptr;
  std::vector<IStatement*> comandos;
  try {
    IXpbBuilder* dpb = m->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, banco.usuario.toUtf8().constData());
    if (!banco.senha.isEmpty())
      dpb->insertString(&st, isc_dpb_password, banco.senha.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
    att = m->getDispatcher()->attachDatabase(&st, banco.banco.toLocal8Bit().constData(),
                                             dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();

    QElapsedTimer t;
    t.start();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    tr = att->startTransaction(&st, sizeof tpb, tpb);
    const auto prepara = [&](const QString& sql) {
      comandos.push_back(att->prepare(&st, tr, 0, sql.toLatin1().constData(), 3,
                                      IStatement::PREPARE_PREFETCH_METADATA));
      return comandos.back();
    };
    IStatement* apaga = prepara(calculo::ExclusaoLancamentosAutomaticos());
    IStatement* insere = prepara(calculo::InsercaoLancamento());
    IStatement* atualiza = prepara(calculo::AtualizacaoMensal());
    Entrada eApaga(apaga, &st), eInsere(insere, &st), eAtualiza(atualiza, &st);
    const auto chave = [&](Entrada& e, unsigned i, const calculo::Ficha& f) {
      e.texto(i, f.idServidor);
      e.texto(i + 1, mes);
      e.texto(i + 2, ano);
    };
    for (const calculo::Ficha& f : fichas) {
      chave(eApaga, 0, f);
      apaga->execute(&st, tr, eApaga.meta(), eApaga.buffer(), nullptr, nullptr);
      for (const calculo::Lancamento& x : f.lancamentos) {
        if (!x.automatico()) continue;
        chave(eInsere, 0, f);
        eInsere.registro(3, x, calculo::ColunasLancamento());
        insere->execute(&st, tr, eInsere.meta(), eInsere.buffer(), nullptr, nullptr);
      }
      chave(eAtualiza, eAtualiza.registro(0, f.mensal, calculo::ColunasMensalGravadas()), f);
      atualiza->execute(&st, tr, eAtualiza.meta(), eAtualiza.buffer(), nullptr, nullptr);
    }
    for (IStatement* s : comandos)
      s->free(&st);
    comandos.clear();
    tr->commit(&st);
    tr = nullptr;
    const double segundos = t.nsecsElapsed() / 1e9;
    att->detach(&st);
    st.dispose();
    return segundos;
  } catch (...) {
    std::string texto;
    try {
      throw;
    } catch (const FbException& e) {
      char buf[1024];
      m->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
      texto = buf;
    } catch (const std::exception& e) {
      texto = e.what();
    }
    for (IStatement* s : comandos)
      s->release();
    if (tr) tr->release();
    if (att) att->release();
    st.dispose();
    throw std::runtime_error(texto);
  }
}

}  // namespace bench
