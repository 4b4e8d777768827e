  .idata BLOCK(__section_alignment__) :
  {
    KEEP (SORT(*)(.idata$2))
    KEEP (SORT(*)(.idata$3))
    /* The null descriptor ends the import list. */
    LONG (0); LONG (0); LONG (0); LONG (0); LONG (0);
    KEEP (SORT(*)(.idata$4))
    SORT(*)(.idata$5)
    KEEP (SORT(*)(.idata$6))
    KEEP (SORT(*)(.idata$7))
  }
