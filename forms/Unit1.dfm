object Form1: TForm1
  Left = 199
  Top = 124
  Width = 577
  Height = 300
  BorderIcons = [biSystemMenu]
  Caption = 'Оценка глубины комы по шкале Глазго.'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OnKeyDown = FormKeyDown
  OnMouseMove = FormMouseMove
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 496
    Top = 208
    Width = 6
    Height = 20
    Cursor = crHandPoint
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clRed
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
  end
  object Label2: TLabel
    Left = 216
    Top = 240
    Width = 5
    Height = 16
    Cursor = crHandPoint
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clRed
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
  end
  object Label3: TLabel
    Left = 208
    Top = 208
    Width = 5
    Height = 16
    Cursor = crHandPoint
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
  end
  object Label4: TLabel
    Left = 80
    Top = 0
    Width = 472
    Height = 16
    Caption = 'Сделай выбор по каждому признаку и нажми кнопку "оценить!"'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clRed
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold, fsUnderline]
  end
  object RadioGroup1: TRadioGroup
    Left = 0
    Top = 24
    Width = 145
    Height = 177
    Caption = 'ОТКРЫВАНИЕ ГЛАЗ'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    Items.Strings = (
      'Самостоятельно'
      'По команде врача'
      'В ответ на боль'
      'Отсутствует')
    TabOrder = 0
    OnClick = RadioGroup1Click
  end
  object RadioGroup2: TRadioGroup
    Left = 152
    Top = 24
    Width = 193
    Height = 177
    Caption = 'СЛОВЕСНЫЙ КОНТАКТ'
    Enabled = False
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    Items.Strings = (
      'Правильные ответы'
      'Спутанность речи'
      'Отдельные неп. слова'
      'Нечленораздельные звуки'
      'Отсутствие речи')
    TabOrder = 1
    OnClick = RadioGroup2Click
  end
  object RadioGroup3: TRadioGroup
    Left = 352
    Top = 24
    Width = 217
    Height = 177
    Caption = 'ДВИГАТЕЛЬНАЯ АКТИВНОСТЬ'
    Enabled = False
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    Items.Strings = (
      'Выполняет команды'
      'Целенапр. действия'
      'Реакция на боль'
      'Декортикационная регидность'
      'Децеребрационная регидность'
      'Отсутствует')
    TabOrder = 2
    OnClick = RadioGroup3Click
  end
  object Button1: TButton
    Left = 8
    Top = 208
    Width = 89
    Height = 57
    Cursor = crHandPoint
    Caption = 'ОЦЕНИТЬ!'
    Enabled = False
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold, fsUnderline]
    TabOrder = 3
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 8
    Top = 208
    Width = 89
    Height = 57
    Cursor = crHandPoint
    Caption = 'ОЧИСТИТЬ'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    TabOrder = 4
    Visible = False
    OnClick = Button2Click
  end
  object Button4: TButton
    Left = 112
    Top = 240
    Width = 89
    Height = 25
    Cursor = crHandPoint
    Caption = 'О программе'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    TabOrder = 5
    OnClick = Button4Click
  end
  object Button3: TButton
    Left = 112
    Top = 208
    Width = 89
    Height = 25
    Cursor = crHandPoint
    Caption = 'ВЫХОД'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    TabOrder = 6
    OnClick = Button3Click
  end
end
