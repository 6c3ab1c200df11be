#!/usr/bin/env python3
"""Fails when a declared table is written other than through the checked writer, or when a
listed writer of computed rows can be reached by a value a person types.

Every row a person or a file supplies enters through entrada::Gravador (app/entrada/Gravador.cpp),
which checks each value by its column's declaration and each row it names. This check reads every
.cpp and .h below the given folder, finds each statement that writes a table (INSERT INTO, UPDATE
... SET, UPDATE OR INSERT, MERGE) in the code's string literals, and names each one that writes a
table the declaration has (app/naturezas/Colunas.cpp), or a table the code chooses at run time,
anywhere but in the writer and in the list of writers of computed rows (--lista:
"file|table|inputs|why", "*" for a table chosen at run time). An entry of the list that no longer
writes is named too, so that the list stays the truth.

A listed writer writes rows whose every value is computed, and its entry declares the inputs it
takes: the functions that hold its statement (where a function hands the statement on, by a
constant or by returning it, the functions that use it) and their parameters, "Funcao(a, b);
Outra(c)". The check reads the code and holds the entry to it:
- the declared functions are those that hold the statement, with those parameters, in order;
- none of them reads a value a person types (a window's edit, spin box, date edit or editable
  list; a password or an argument read from the terminal or the command line);
- a parameter that carries a value (anything but the connection, its transaction and commands,
  a progress callback, a period, which only its readers make, a bool or an enum, a choice among
  fixed ones) reaches it from computed code only: no function that calls it, or calls one that
  does while passing values on, reads a typed value. A parameter declared ":chave" (it only
  finds what is written: a row's key, the database file) or ":hash" (a password stored only as
  its hash, through GeraHashSenha) may be typed; the check makes sure it is never bound to a
  column the statement stores, but through GeraHashSenha.
A tool that takes a typed value and is listed there fails it: it writes through the checked
writer instead.

Exit status 0 when the writer and the listed writers are the only ones and every listed writer
takes computed values only, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

from leitura_cpp import Arvore, fecha, literais
from lista_com_razoes import le_lista

PORTA = "app/entrada/Gravador.cpp"
DECLARACAO = "app/naturezas/Colunas.cpp"
TABELA_DECLARADA = re.compile(r'\b(?:base|atualizacao)\(\s*"(\w+)"')
# The table a statement writes: a name, "%1" (chosen at run time), or nothing before the
# literal ends (the name is added to it).
ESCRITA = re.compile(
    r"\b(?:INSERT\s+INTO|UPDATE\s+OR\s+INSERT\s+INTO|MERGE\s+INTO)\s+(\w+|%\d+|$)"
    r"|(?<!ON )\bUPDATE\s+(\w+|%\d+|$)(?=\s+SET\b|\s*$)"
)

# Parameters that carry no value a person could type into a column: the door itself (the
# connection, its transaction and statements), a progress callback, a period (made only by its
# readers, which refuse what is no period), a window to show on, a callback of interruption,
# the list of problems a work fills.
SEM_VALOR = re.compile(
    r"\b(?:bd::)?(?:Conexao|Transacao|Comando)\b|\bProgresso\w*\b|\bPeriodo\b|\bQWidget\b"
    r"|\bConfereInterrupcao\b|\b(?:Lista)?Problemas\b"
)
# Where a person's typed value is read: the widgets that take typing, and their readings.
WIDGETS_DIGITADOS = re.compile(
    r"\b(?:QLineEdit|QSpinBox|QDoubleSpinBox|QDateEdit|QDateTimeEdit|QTimeEdit|QTextEdit"
    r"|QPlainTextEdit|QComboBox)\b"
)
LEITURA_DE_WIDGET = re.compile(
    r"(?:->|\.)(?:text|displayText|value|date|dateTime|time|toPlainText|currentText)\(\)"
)
# A password typed at the terminal, a command line's arguments.
LEITURA_DE_TERMINAL = re.compile(r"\bleSenha\s*\(|\bpositionalArguments\s*\(|\bargv\b")
DECLARADA = re.compile(r"^\s*(~?[\w:]+|operator\(\))\s*\(([^)]*)\)\s*$")
VINCULO = re.compile(r'QStringLiteral\("(\w+)"\)\s*,')
HASH = "GeraHashSenha"


def declaradas(raiz):
    texto = (raiz / DECLARACAO).read_text(encoding="utf-8", errors="replace")
    return {t.upper() for t in TABELA_DECLARADA.findall(texto)}


def alvo_de(m, tabelas):
    alvo = (m.group(1) if m.group(1) is not None else m.group(2)).upper()
    if not alvo or alvo.startswith("%"):
        return "*"
    return alvo if alvo in tabelas else None


def escritas(raiz, tabelas):
    """(file, table, line number, text) of every write of a declared or run-time table."""
    for relativo, n, linha, literal in literais(raiz):
        for m in ESCRITA.finditer(literal):
            alvo = alvo_de(m, tabelas)
            if alvo is not None:
                yield relativo, alvo, n, linha


def expressao(texto):
    """The expression `texto` begins with, up to the "," ")" "}" or ";" that ends it."""
    nivel = 0
    for i, c in enumerate(texto):
        if c in "([{":
            nivel += 1
        elif c in ")]}" and nivel > 0:
            nivel -= 1
        elif c in ",)};" and nivel == 0:
            return texto[:i]
    return texto


def sem_chamadas(texto, funcao):
    """`texto` with every call of `funcao` blanked."""
    while True:
        m = re.search(rf"\b{funcao}\s*\(", texto)
        if not m:
            return texto
        fim = fecha(texto, m.end() - 1, "(", ")")
        texto = texto[:m.start()] + " " * (fim - m.start()) + texto[fim:]


class Entradas:
    """The inputs of the listed writers, read from the code."""

    def __init__(self, arvore, tabelas):
        self.arvore = arvore
        self.tabelas = tabelas
        self.enums = set()
        for f in arvore.fontes.values():
            self.enums.update(re.findall(r"\benum\s+(?:class\s+)?(\w+)", f.codigo))

    def fonte(self, u):
        return self.arvore.fontes[u.arquivo]

    def onde(self, u):
        f = self.fonte(u)
        nome = f.codigo.find(u.nome, u.inicio)
        return f"{u.arquivo}:{f.linha(nome if nome >= 0 else u.inicio)}"

    def com_valor(self, p):
        """Whether the parameter can carry a value a person typed."""
        if SEM_VALOR.search(p.tipo):
            return False
        nomes = set(re.findall(r"\w+", p.tipo)) - {"const", "std", "unsigned"}
        return not (nomes <= {"bool"} or nomes & self.enums and len(nomes - {"bool"}) == 1)

    def usa_widgets(self, arquivo):
        """Whether the file, or a header of the tree it includes, names a widget that takes
        typing."""
        textos = [self.arvore.fontes[arquivo].texto]
        textos += [self.arvore.fontes[h].texto for h in self.arvore.inclusoes(arquivo)
                   if h in self.arvore.fontes]
        return any(WIDGETS_DIGITADOS.search(t) for t in textos)

    def le_digitado(self, u):
        """Where `u` reads a typed value: the line, or None."""
        f = self.fonte(u)
        a, b = u.corpo
        corpo = f.codigo[a:b]
        m = LEITURA_DE_TERMINAL.search(corpo)
        if not m and self.usa_widgets(u.arquivo):
            m = LEITURA_DE_WIDGET.search(corpo)
        return f.linha(a + m.start()) if m else None

    def escrevem(self, arquivo, tabela):
        """The functions that hold the statements of `arquivo` writing `tabela` (where a
        constant or a function that returns the statement hands it on, those that use it), and
        the statements' texts."""
        f = self.arvore.fontes[arquivo]
        fila, textos = [], []
        vistos_lit = set()
        for u in f.unidades:
            for pos, texto in f.literais(u):
                if pos in vistos_lit:
                    continue
                for m in ESCRITA.finditer(texto):
                    alvo = alvo_de(m, self.tabelas)
                    if alvo is not None and alvo == tabela:
                        vistos_lit.add(pos)
                        textos.append(texto)
                        dona = f.unidade_em(pos)
                        if dona is not None:
                            fila.append((dona, pos))
                        break
        r, vistos = [], set()
        while fila:
            u, pos = fila.pop()
            if (id(u), pos) in vistos:
                continue
            vistos.add((id(u), pos))
            if u.tipo != "funcao" or self.devolve(u, pos):
                fila.extend(self.arvore.usos(u))
            elif u not in r:
                r.append(u)
        return r, textos

    def devolve(self, u, pos):
        """Whether the text at `pos` is what the function `u` returns (the statement itself,
        not what running it gives)."""
        f = self.fonte(u)
        antes = f.codigo[u.corpo[0]:pos]
        ret = antes.rfind("return")
        if ret < 0 or ";" in antes[ret:]:
            return False
        return re.fullmatch(r"return\s*(?:\w*(?:String|Literal|Latin1)\w*\s*\(\s*)?",
                            antes[ret:].strip()) is not None

    def alcancado(self, u, vistos=None, cadeia=()):
        """The chain of callers through which a typed value reaches `u`; None when none."""
        vistos = set() if vistos is None else vistos
        for w, _ in self.arvore.usos(u):
            if id(w) in vistos:
                continue
            vistos.add(id(w))
            linha = self.le_digitado(w)
            if linha:
                return cadeia + (f"{w.nome_completo} ({w.arquivo}:{linha})",)
            if any(self.com_valor(p) for p in w.parametros):
                r = self.alcancado(w, vistos, cadeia + (f"{w.nome_completo} ({self.onde(w)})",))
                if r:
                    return r
        return None

    def guardado(self, u, nome, textos):
        """Where the parameter `nome` of `u` (or a local made from it) is bound to a column the
        statements store, other than through the password hash; None when nowhere."""
        f = self.fonte(u)
        a, b = u.corpo
        limpo, original = f.codigo[a:b], f.texto[a:b]
        nomes = {nome}
        while True:
            novos = {
                m.group(1)
                for m in re.finditer(r"\b(\w+)\s*=\s*([^;=][^;]*);", limpo)
                if m.group(1) not in nomes and any(re.search(rf"\b{n}\b", m.group(2)) for n in nomes)
            }
            if not novos:
                break
            nomes |= novos
        guardadas = set()
        for t in textos:
            s = t.upper()
            if re.search(r"\bUPDATE\s+(?!OR\b)\w+\s+SET\b", s):
                parte = s[s.index(" SET ") + 5:]
                parte = parte[:parte.index(" WHERE ")] if " WHERE " in parte else parte
            else:
                parte = s
            guardadas |= set(re.findall(r":(\w+)", parte))
        for m in VINCULO.finditer(original):
            if m.group(1).upper() not in guardadas:
                continue
            valor = sem_chamadas(expressao(limpo[m.end():]), HASH)
            if any(re.search(rf"\b{n}\b", valor) for n in nomes):
                return f.linha(a + m.start())
        return None

    def confere(self, arquivo, tabela, declaradas):
        erros = []
        nome = f"{arquivo} ({tabela})"
        funcoes, textos = self.escrevem(arquivo, tabela)
        if not funcoes:
            erros.append(f"{nome}: no function holding its statement could be read; its inputs "
                         "cannot be checked")
        lidas = {}
        for d in filter(None, (x.strip() for x in declaradas.split(";"))):
            m = DECLARADA.match(d)
            if not m:
                erros.append(f"{nome}: inputs \"{d}\" are not \"Funcao(a, b:chave)\"")
                continue
            params = [p.strip() for p in m.group(2).split(",") if p.strip()]
            lidas[m.group(1)] = [tuple((p.split(":") + [""])[:2]) for p in params]
        achadas = {u.nome_completo: u for u in funcoes}
        for f in sorted(set(achadas) - set(lidas)):
            u = achadas[f]
            params = ", ".join(p.nome for p in u.parametros)
            erros.append(f"{nome}: {f}({params}) at {self.onde(u)} holds the statement and is not "
                         "among the declared inputs")
        for f in sorted(set(lidas) - set(achadas)):
            erros.append(f"{nome}: declares {f}, which does not hold the statement")
        for f, u in sorted(achadas.items()):
            if f not in lidas:
                continue
            tipos = dict(lidas[f])
            if [p for p, _ in lidas[f]] != [p.nome for p in u.parametros]:
                erros.append(f"{nome}: declares {f}({', '.join(p for p, _ in lidas[f])}), but it "
                             f"takes ({', '.join(p.nome for p in u.parametros)})")
                continue
            linha = self.le_digitado(u)
            if linha:
                erros.append(f"{nome}: {f} reads a typed value ({u.arquivo}:{linha}); write it "
                             "through entrada::Gravador")
            for p in u.parametros:
                tipo = tipos.get(p.nome, "")
                if tipo in ("chave", "hash"):
                    g = self.guardado(u, p.nome, textos)
                    if g:
                        erros.append(f"{nome}: {f} stores its parameter {p.nome}, declared "
                                     f":{tipo}, in a column ({u.arquivo}:{g})")
                    if tipo == "hash" and not re.search(
                            rf"\b{HASH}\s*\([^;]*\b{p.nome}\b", self.fonte(u).codigo[u.corpo[0]:u.corpo[1]]):
                        erros.append(f"{nome}: {f} declares {p.nome}:hash, and never hashes it")
                    continue
                if tipo:
                    erros.append(f"{nome}: {f}: unknown kind \"{tipo}\" of {p.nome} (chave, hash)")
                    continue
                if not self.com_valor(p):
                    continue
                cadeia = self.alcancado(u)
                if cadeia:
                    erros.append(f"{nome}: a typed value reaches {f}({p.nome}) through "
                                 + " <- ".join(cadeia) + "; write it through entrada::Gravador")
        return erros


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--fontes", required=True, help="the src/ folder")
    p.add_argument("--lista", help="the writers of computed rows, their inputs and reasons")
    a = p.parse_args()
    raiz = Path(a.fontes)
    lista = le_lista(a.lista, "table", lambda arquivo, tabela: (arquivo, tabela.upper()),
                     meio=("inputs",))
    tabelas = declaradas(raiz)
    erros = []
    usadas = set()
    for relativo, alvo, n, linha in escritas(raiz, tabelas):
        if relativo == PORTA:
            continue
        if (relativo, alvo) in lista:
            usadas.add((relativo, alvo))
            continue
        erros.append(f"{relativo}:{n}: writes {alvo} outside entrada::Gravador: {linha}")
    for chave in sorted(set(lista) - usadas):
        erros.append(f"listed writer that writes no more: {chave[0]} ({chave[1]})")
    if usadas:
        entradas = Entradas(Arvore(raiz), tabelas)
        for arquivo, tabela in sorted(usadas):
            erros += entradas.confere(arquivo, tabela, lista[(arquivo, tabela)][0])
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} writes outside the writer and its list, or listed writers a typed "
              "value reaches")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
