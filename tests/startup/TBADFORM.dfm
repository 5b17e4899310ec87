object BadForm: TBadForm
  Caption = 'Broken'
  Colour = clBtnFace
end
