#!/usr/bin/env python3
"""Fails when a row that others may name is deleted other than through the declaration's check.

Every delete of a register row asks the declaration which rows name it
(entrada::ExcluiOQueVaiJunto, app/entrada/Exclusao.cpp): it is refused while they name it, or
they go with it. This check reads every .cpp and .h below the given folder, finds each DELETE
statement in the code's string literals, and names each one that deletes from a table some
declared reference names (app/naturezas/Colunas.cpp: `.nomeia("T"`, `.parteDe("T"` and the
references of several columns), or from a table the code chooses at run time, anywhere but in the
check itself and in the list of deletes that need not ask (--lista: "file|table|why", "*" for a
table chosen at run time), each with its reason. An entry of the list that no longer deletes is
named too, so that the list stays the truth.

Exit status 0 when the check and the listed deletes are the only ones, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

from leitura_cpp import literais
from lista_com_razoes import le_lista

PORTA = "app/entrada/Exclusao.cpp"
DECLARACAO = "app/naturezas/Colunas.cpp"
NOMEADA = re.compile(r'\.(?:nomeia|parteDe)\(\s*"(\w+)"')
# {"REFERENCIAS", {"IDPCCS", "IDCLASSE"}, "CLASSES", ...}: a reference of several columns.
COMPOSTA = re.compile(r'\{\s*"\w+",\s*\{[^{}]*\},\s*"(\w+)"')
# The table a statement deletes from: a name, "%1" (chosen at run time), or nothing before the
# literal ends (the name, or "FROM" and the name, is added to it).
EXCLUSAO = re.compile(r"\bDELETE\s+FROM\s+(\w+|%\d+|$)|\bDELETE\s*$")


def nomeadas(raiz):
    texto = (raiz / DECLARACAO).read_text(encoding="utf-8", errors="replace")
    return {t.upper() for t in NOMEADA.findall(texto) + COMPOSTA.findall(texto)}


def exclusoes(raiz, tabelas):
    """(file, table, line number, text) of every delete from a named or run-time table."""
    for relativo, n, linha, literal in literais(raiz):
        for m in EXCLUSAO.finditer(literal):
            alvo = (m.group(1) or "").upper()
            if not alvo or alvo.startswith("%"):
                alvo = "*"
            elif alvo not in tabelas:
                continue  # a table no declared reference names
            yield relativo, alvo, n, linha


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--fontes", required=True, help="the src/ folder")
    p.add_argument("--lista", help="the deletes that need not ask, each with its reason")
    a = p.parse_args()
    raiz = Path(a.fontes)
    lista = le_lista(a.lista, "table", lambda arquivo, tabela: (arquivo, tabela.upper()))
    erros = []
    usadas = set()
    for relativo, alvo, n, linha in exclusoes(raiz, nomeadas(raiz)):
        if relativo == PORTA:
            continue
        if (relativo, alvo) in lista:
            usadas.add((relativo, alvo))
            continue
        erros.append(f"{relativo}:{n}: deletes from {alvo} without asking the declaration: {linha}")
    for chave in sorted(set(lista) - usadas):
        erros.append(f"listed delete that deletes no more: {chave[0]} ({chave[1]})")
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} deletes outside the check and its list")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
