// setInputMask( in a comment is no mask
void f(QLineEdit* e) {
  e->setInputMask("99/99/9999");
}
