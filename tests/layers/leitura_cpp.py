"""A reading of the sources the layer checks need: each top-level definition of a .cpp or .h
(a function, a member function, a class, a constant) with its parameters, where it is called,
and the string literals it holds. Not a C++ parser: it reads code as clang-format writes it in
this tree, and errs towards finding too much (a name called in a file is taken as a call of
every definition of that name), never too little.
"""

import re
from dataclasses import dataclass, field
from pathlib import Path

IDENT = re.compile(r"[A-Za-z_]\w*")
PALAVRAS = {
    "if", "for", "while", "switch", "return", "catch", "sizeof", "alignof", "decltype",
    "static_cast", "const_cast", "reinterpret_cast", "dynamic_cast", "new", "delete", "throw",
    "else", "do", "case", "default", "operator",
}


def limpa(texto):
    """The text with comments and the insides of string and character literals blanked (same
    length, line ends kept), so that braces, parentheses and names are code's own."""
    r = list(texto)
    i, n = 0, len(texto)
    while i < n:
        c = texto[i]
        if texto.startswith("//", i):
            j = texto.find("\n", i)
            j = n if j < 0 else j
            r[i:j] = " " * (j - i)
            i = j
        elif texto.startswith("/*", i):
            j = texto.find("*/", i + 2)
            j = n if j < 0 else j + 2
            r[i:j] = [ch if ch == "\n" else " " for ch in texto[i:j]]
            i = j
        elif c == "R" and texto.startswith('R"', i) and (i == 0 or not texto[i - 1].isalnum()):
            m = re.match(r'R"([^(\s]*)\(', texto[i:])
            if not m:
                i += 1
                continue
            fim = texto.find(")" + m.group(1) + '"', i)
            fim = n if fim < 0 else fim + len(m.group(1)) + 2
            r[i + 2:fim - 1] = [ch if ch == "\n" else " " for ch in texto[i + 2:fim - 1]]
            i = fim
        elif c in "\"'":
            j = i + 1
            while j < n and texto[j] != c and texto[j] != "\n":
                j += 2 if texto[j] == "\\" else 1
            r[i + 1:j] = " " * (j - i - 1)
            i = j + 1
        else:
            i += 1
    return "".join(r)


def fecha(codigo, i, abre="{", fecha_="}"):
    """The index just after the bracket that closes the one at `i`."""
    nivel = 0
    for j in range(i, len(codigo)):
        if codigo[j] == abre:
            nivel += 1
        elif codigo[j] == fecha_:
            nivel -= 1
            if nivel == 0:
                return j + 1
    return len(codigo)


def separa_no_nivel(texto, sep=","):
    """`texto` split at `sep` outside (), <>, {} and []."""
    partes, nivel, atual = [], 0, []
    for c in texto:
        if c in "(<{[":
            nivel += 1
        elif c in ")>}]":
            nivel -= 1
        if c == sep and nivel == 0:
            partes.append("".join(atual))
            atual = []
        else:
            atual.append(c)
    if "".join(atual).strip():
        partes.append("".join(atual))
    return partes


@dataclass
class Parametro:
    nome: str
    tipo: str


@dataclass
class Unidade:
    """A top-level definition: kind "funcao" (a function or a member function), "tipo" (a class
    or struct, whose members are units of their own), "constante" (a declaration at namespace
    scope)."""
    arquivo: str  # relative to the sources' root
    tipo: str
    nome: str  # the last part of its name ("Ajusta" for "Janela::Ajusta")
    nome_completo: str
    inicio: int  # of the head
    corpo: tuple  # (start, end) of the body, or of the whole declaration for a constant
    parametros: list = field(default_factory=list)
    classe: str = ""  # the class a member belongs to
    local: bool = False  # in an unnamed namespace, or static: named only in its own file


class Fonte:
    def __init__(self, raiz, arquivo):
        self.arquivo = arquivo
        self.texto = (raiz / arquivo).read_text(encoding="utf-8", errors="replace")
        # Preprocessor lines are no code of a definition.
        self.codigo = re.sub(r"(?m)^[ \t]*#.*$", lambda m: " " * len(m.group(0)),
                             limpa(self.texto))
        self.unidades = []
        self._local = False
        self._le(0, len(self.codigo), "")

    def linha(self, pos):
        return self.texto.count("\n", 0, pos) + 1

    def _le(self, inicio, fim, classe):
        """The definitions between `inicio` and `fim` (a namespace's or a class's body)."""
        c = self.codigo
        cabeca = inicio
        i = inicio
        while i < fim:
            ch = c[i]
            if ch == ";":
                self._declaracao(cabeca, i + 1, classe)
                cabeca = i + 1
            elif ch == "}":
                cabeca = i + 1
            elif ch == "(":
                # A parameter list may hold braces (a default "= {}"): skip it whole.
                i = fecha(c, i, "(", ")")
                continue
            elif ch == "{":
                j = fecha(c, i)
                self._bloco(cabeca, i, j, classe)
                # A struct's closing "};" ends its declaration.
                cabeca = j
                i = j
                continue
            i += 1

    def _bloco(self, cabeca, abre, fim, classe):
        c = self.codigo
        head = c[cabeca:abre].strip()
        if re.match(r"^(?:inline\s+)?namespace\b", head) or re.match(r'^extern\s*$', head):
            antes = self._local
            self._local = antes or re.fullmatch(r"namespace", head) is not None
            self._le(abre + 1, fim - 1, classe)
            self._local = antes
            return
        if re.match(r"^(?:template\s*<[^>]*>\s*)?(class|struct|union)\b", head) and "(" not in head.split("{")[0]:
            m = re.match(r"^(?:template\s*<[^>]*>\s*)?(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)", head)
            nome = m.group(1) if m else ""
            self.unidades.append(Unidade(self.arquivo, "tipo", nome, nome, cabeca, (abre, fim)))
            self._le(abre + 1, fim - 1, nome)
            return
        if re.match(r"^enum\b", head):
            return
        funcao = self._funcao(head, cabeca)
        if funcao:
            nome_completo, parametros = funcao
            nome = nome_completo.split("::")[-1]
            dona = classe or (nome_completo.split("::")[-2] if "::" in nome_completo else "")
            local = self._local or re.match(r"^(?:inline\s+)?static\b", head) is not None
            self.unidades.append(Unidade(self.arquivo, "funcao", nome, nome_completo, cabeca,
                                         (abre, fim), parametros, dona, local))
            return
        # A constant initialised with braces.
        m = re.search(r"(\w+)\s*(?:=\s*)?$", head)
        if m:
            self.unidades.append(Unidade(self.arquivo, "constante", m.group(1), m.group(1),
                                         cabeca, (cabeca, fim), [], classe, self._local))

    def _declaracao(self, cabeca, fim, classe):
        c = self.codigo
        head = c[cabeca:fim]
        m = re.match(r"\s*(?:static\s+|inline\s+|constexpr\s+|const\s+)*[\w:<>,\s*&]+?\b(\w+)\s*=", head)
        if m and "(" not in head[:m.end()]:
            self.unidades.append(Unidade(self.arquivo, "constante", m.group(1), m.group(1),
                                         cabeca, (cabeca, fim), [], classe,
                                         self._local or head.lstrip().startswith("static")))

    def _funcao(self, head, cabeca):
        """(name, parameters) when the head before a "{" is a function's."""
        if "=" in head.split("(")[0]:
            return None
        # The first top-level parenthesis after a name is the parameter list.
        for m in re.finditer(r"((?:\w+::)*~?\w+|operator\s*\(\s*\)|operator\W+)\s*\(", head):
            nome = re.sub(r"\s+", "", m.group(1))
            if nome.split("::")[-1] in PALAVRAS:
                return None
            abre = m.end() - 1
            fim = fecha(head, abre, "(", ")")
            return nome, self._parametros(head[abre + 1:fim - 1])
        return None

    @staticmethod
    def _parametros(texto):
        r = []
        for p in separa_no_nivel(texto):
            p = separa_no_nivel(p, "=")[0].strip()
            if not p or p == "void":
                continue
            nomes = IDENT.findall(p)
            if len(nomes) < 2:
                continue
            nome = nomes[-1]
            tipo = p[:p.rfind(nome)].strip()
            r.append(Parametro(nome, tipo))
        return r

    def corpo(self, u, limpo=True):
        a, b = u.corpo
        return (self.codigo if limpo else self.texto)[a:b]

    def literais(self, u):
        """The unit's string literals, adjacent ones joined (a statement written over several
        lines), each with its position."""
        a, b = u.corpo
        r = []
        for m in re.finditer(r'"(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*', self.texto[a:b]):
            partes = re.findall(r'"((?:[^"\\\n]|\\.)*)"', m.group(0))
            r.append((a + m.start(), "".join(partes)))
        return r

    def unidade_em(self, pos):
        """The innermost function (else type, else constant) holding `pos`."""
        melhor = None
        for u in self.unidades:
            a, b = u.corpo
            if u.tipo == "funcao":
                a = u.inicio
            if a <= pos < b and (melhor is None or a >= melhor_inicio):
                melhor, melhor_inicio = u, a
        return melhor


class Arvore:
    """Every .cpp and .h below a root."""

    def __init__(self, raiz):
        self.raiz = Path(raiz)
        self.fontes = {}
        for arquivo in sorted(self.raiz.rglob("*")):
            if arquivo.suffix in (".cpp", ".h"):
                rel = arquivo.relative_to(self.raiz).as_posix()
                self.fontes[rel] = Fonte(self.raiz, rel)

    def inclusoes(self, arquivo):
        f = self.fontes.get(arquivo)
        return set(re.findall(r'(?m)^\s*#\s*include\s*"([^"]+)"', f.texto)) if f else set()

    def que_veem(self, arquivo):
        """The sources that can name what `arquivo` defines: itself, and those that include its
        header, directly or through a header that includes it."""
        cabecalho = arquivo.rsplit(".", 1)[0] + ".h"
        veem = {arquivo, cabecalho}
        veem |= {h for h in self.fontes if h.endswith(".h") and cabecalho in self.inclusoes(h)}
        return [f for a, f in self.fontes.items()
                if a in veem or self.inclusoes(a) & veem]

    def unidades(self):
        for f in self.fontes.values():
            yield from f.unidades

    def usos(self, u, chamada=True):
        """The functions that name `u` (call it, or use a constant or a class), with the
        position of each use; never `u` itself, nor a declaration in a header."""
        padrao = re.compile(r"(?<![\w.>:])(?:\w+::)*" + re.escape(u.nome) +
                            (r"\s*\(" if chamada and u.tipo == "funcao" else r"\b"))
        r = []
        fontes = [self.fontes[u.arquivo]] if u.local else self.que_veem(u.arquivo)
        for f in fontes:
            for m in padrao.finditer(f.codigo):
                w = f.unidade_em(m.start())
                if w is None or w is u or w.tipo != "funcao":
                    continue
                if m.start() < w.corpo[0] and w.nome == u.nome:
                    continue  # its own head (a definition of the same name)
                r.append((w, m.start()))
        # Member calls (x.Nome(, p->Nome() too, for a member function.
        if u.tipo == "funcao" and u.classe:
            membro = re.compile(r"(?:\.|->)" + re.escape(u.nome) + r"\s*\(")
            for f in self.fontes.values():
                for m in membro.finditer(f.codigo):
                    w = f.unidade_em(m.start())
                    if w is not None and w is not u and w.tipo == "funcao":
                        r.append((w, m.start()))
        return r


LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def literais(raiz):
    """(file relative to raiz, line number, stripped line, literal's text) of every string
    literal of the .cpp and .h files below raiz, lines commented out left aside."""
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".cpp", ".h"):
            continue
        relativo = arquivo.relative_to(raiz).as_posix()
        texto = arquivo.read_text(encoding="utf-8", errors="replace")
        for n, linha in enumerate(texto.splitlines(), 1):
            if linha.strip().startswith("//"):
                continue
            for literal in LITERAL.finditer(linha):
                yield relativo, n, linha.strip(), literal.group(0)[1:-1]
