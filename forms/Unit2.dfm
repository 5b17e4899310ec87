object Form2: TForm2
  Left = 380
  Top = 167
  Width = 321
  Height = 389
  BorderIcons = []
  Caption = 'О программе'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnActivate = FormActivate
  PixelsPerInch = 96
  TextHeight = 13
  object Memo1: TMemo
    Left = 0
    Top = 0
    Width = 313
    Height = 321
    Color = clInfoBk
    Lines.Strings = (
      'Программа создана для быстрой оценки глубины комы '
      'по шкале Глазго. Надеюсь, что ее использование не '
      'вызовет больших сложностей. '
      'Но так как встречаются танкисты, то поясняю. '
      'Выбираете нужный пункт в КАЖДОЙ группе, затем жмете'
      'кнопку с надписью "Оценить" и будет вам счастье!'
      'Если захотелось еще раз побаловаться жмете батон '
      '(от англ. button -кнопка)"Очистить".'
      'Ахтунг! Кнопка "Оценить" активируется лишь при выборе '
      'всех трех основопологающих признаков. '
      ''
      'Распространяется "как есть." '
      ''
      'Created by Mirtelis,'
      'по вопросам обращаться на e-mail: mirtelis@example.org')
    ReadOnly = True
    ScrollBars = ssNone
    WordWrap = True
    TabOrder = 0
  end
  object Button1: TButton
    Left = 120
    Top = 328
    Width = 75
    Height = 25
    Caption = 'Gut!'
    TabOrder = 1
    OnClick = Button1Click
  end
end
